#pragma once
// What every control on a form has: name and index, place, colours, caption,
// tag and its event handlers. Behaviour code assigns the handlers (onClick,
// onDblClick, onChange, onKeyPress) when its form loads.
#include <functional>
#include <string>

#include "ui/base/access_caption.h"
#include "ui/base/control_host.h"
#include "ui/base/event.h"
#include "ui/base/layout.h"
#include "ui/base/rect.h"

namespace zandrel {

class Canvas;

class Control {
  public:
    Control(ControlHost& host, const ControlLayout& layout);
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // The window holding it.
    ControlHost& host() const { return host_; }
    const std::string& name() const { return name_; }
    int index() const { return index_; }
    ControlClass controlClass() const { return cls_; }
    const std::string& container() const { return container_; }  // "" = the window

    // Visible and Enabled as set on this control; a control inside a hidden
    // frame keeps visible() true but is not shown (see shown()).
    bool visible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool e) { enabled_ = e; }
    Color foreColor() const { return fore_; }
    void setForeColor(Color c) { fore_ = c; }
    Color backColor() const { return back_; }
    void setBackColor(Color c) { back_ = c; }

    // Raw single-byte text with "&" marking the access key.
    const std::string& caption() const { return caption_; }
    virtual void setCaption(std::string caption);
    const std::string& shownCaption() const { return parsed_.shown; }
    int accessKey() const { return parsed_.accessKey; }
    int accessPos() const { return parsed_.accessPos; }
    const AccessCaption& parsedCaption() const { return parsed_; }

    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }

    // Place in the container's interior; width() of an auto-sized label
    // follows its caption.
    int top() const { return top_; }
    int left() const { return left_; }
    virtual int height() const { return height_; }
    virtual int width() const { return width_; }
    void move(int top, int left, int height, int width);

    std::function<void()> onClick;
    std::function<void()> onDblClick;
    std::function<void()> onChange;
    // Character keys reach this first; setting key to 0 discards the key.
    std::function<void(int& key)> onKeyPress;

    // ---- The window system's side; behaviour code has no need of these. ----

    // Visible here and in every containing frame.
    bool shown() const;
    // Shown and enabled here and in every containing frame.
    bool usable() const;
    // Whether this kind of control can hold the focus at all.
    virtual bool canFocus() const { return false; }
    // Whether bare letters typed while it has the focus are its own text
    // rather than access keys.
    virtual bool takesText() const { return false; }
    // Whether typed characters edit its text (a text box, the edit line of a
    // combo box), so that none of them may stand for Alt with a letter.
    virtual bool editsText() const { return false; }
    // Paints into `where` (screen cells, the control's own rectangle).
    virtual void paint(Canvas& canvas, const Rect& where, bool focused) = 0;
    // A key while it has the focus; true when the key was used.
    virtual bool handleKey(const Event& key) {
        (void)key;
        return false;
    }
    // A mouse down at a screen cell inside paintedRect().
    virtual void handleMouseDown(int row, int col, bool doubleClick);
    // The mouse wheel turned over the control at (row, col) (notches < 0 up,
    // > 0 down); true when it was used. Else handleWheel is asked.
    virtual bool handleWheelAt(int row, int col, int notches) {
        (void)row;
        (void)col;
        (void)notches;
        return false;
    }
    // After a mouse down on it: the mouse at (row, col) with the button
    // still held, or where it was released. A thumb taken by the down
    // follows it.
    virtual void handleMouseDrag(int row, int col) {
        (void)row;
        (void)col;
    }
    // The mouse wheel turned over it, `notches` down (negative: up).
    virtual void handleWheel(int notches) { (void)notches; }
    // Its access key, or Enter/Space while focused.
    virtual void press() {}
    // A popup (an open drop-down list) drawn over everything else.
    virtual bool hasPopup() const { return false; }
    virtual Rect popupRect() const { return {}; }
    virtual void paintPopup(Canvas& canvas) { (void)canvas; }
    virtual void handlePopupMouseDown(int row, int col) {
        (void)row;
        (void)col;
    }
    virtual void closePopup() {}
    // The focus has just arrived.
    virtual void focusGained() {}

    // Where the last paint put it: the part that showed (for clicks) and its
    // whole rectangle (for positions within it).
    const Rect& paintedRect() const { return painted_; }
    const Rect& screenRect() const { return placed_; }
    void setPainted(const Rect& shownPart, const Rect& whole) {
        painted_ = shownPart;
        placed_ = whole;
    }

  protected:
    void fireClick();
    void fireDblClick();
    void fireChange();

  private:
    ControlHost& host_;
    std::string name_;
    int index_;
    ControlClass cls_;
    std::string container_;
    bool visible_;
    bool enabled_;
    Color fore_;
    Color back_;
    std::string caption_;
    AccessCaption parsed_;
    std::string tag_;
    int top_;
    int left_;
    int height_;
    int width_;
    Rect painted_;
    Rect placed_;
};

}  // namespace zandrel

#pragma once
// Every control class of the window system.
#include "ui/base/control.h"
#include "ui/controls/button.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/frame.h"
#include "ui/controls/h_scroll_bar.h"
#include "ui/controls/label.h"
#include "ui/controls/list_box.h"
#include "ui/controls/mh_gauge.h"
#include "ui/controls/paint_box.h"
#include "ui/controls/text_box.h"

namespace zandrel {}  // namespace zandrel

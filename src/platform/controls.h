#pragma once
// Every control class of the window system.
#include "platform/button.h"
#include "platform/combo_box.h"
#include "platform/control.h"
#include "platform/frame.h"
#include "platform/h_scroll_bar.h"
#include "platform/label.h"
#include "platform/list_box.h"
#include "platform/mh_gauge.h"
#include "platform/text_box.h"

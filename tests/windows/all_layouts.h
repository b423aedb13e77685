#pragma once
// The stored layouts of the program's thirteen windows, main window first, for
// tests that look at every window at once.
#include <vector>

#include "windows/board/board_layout.h"
#include "windows/chat/chat_layout.h"
#include "windows/draft/ack_layout.h"
#include "windows/draft/draft_layout.h"
#include "windows/draft/plswait_layout.h"
#include "windows/editor/define_layout.h"
#include "windows/eval/eval_layout.h"
#include "windows/main/zandrel_layout.h"
#include "windows/makedrft/makedrft_layout.h"
#include "windows/order/order_layout.h"
#include "windows/picktable/picktable_layout.h"
#include "windows/roster/vroster_layout.h"
#include "windows/trade/trade_layout.h"

namespace zandrel {

inline const std::vector<const FormLayout*>& allLayouts() {
    static const std::vector<const FormLayout*> all = {
        &zandrelLayout(),   &orderLayout(), &makedrftLayout(), &draftLayout(),  &ackLayout(),
        &plswaitLayout(),   &evalLayout(),  &vrosterLayout(),  &defineLayout(), &boardLayout(),
        &picktableLayout(), &tradeLayout(), &chatLayout(),
    };
    return all;
}

}  // namespace zandrel

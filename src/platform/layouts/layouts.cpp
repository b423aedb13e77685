/*
 * Gathers the layouts in one list, built on the first call and shared by later ones.
 */
#include "platform/layouts/layouts.h"

const std::vector<const FormLayout*>& allLayouts() {
    static const std::vector<const FormLayout*> all = {
        &zandrelLayout(), &orderLayout(), &makedrftLayout(), &draftLayout(),  &ackLayout(),
        &plswaitLayout(), &evalLayout(),  &vrosterLayout(),  &defineLayout(),
    };
    return all;
}

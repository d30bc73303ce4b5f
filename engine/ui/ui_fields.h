// Designer field lists whose content names differ from the member names (for fields behind an
// accessor pair, such as Toggle.isOn stored in isOn_ and written through set_isOn).
#pragma once
#include "engine/core/reflection.h"

#define VB_UI_FIELDS_BEGIN        \
public:                           \
    using VbFieldsOwner = Self;   \
    template <class L>            \
    static void DescribeFields(L& list) {
#define VB_UI_FIELD(m) list.template Add<&Self::m>(#m);
#define VB_UI_FIELD_AS(m, name) list.template Add<&Self::m>(name);
#define VB_UI_FIELDS_END }

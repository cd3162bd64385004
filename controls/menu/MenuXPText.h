#pragma once

#include "controls/menu/MenuXPItem.h"

// A text item of an owner-drawn menu: command id, label and icon (or none).
class CMenuXPText : public CMenuXPItem
{
public:
    CMenuXPText(unsigned id, QString text, QIcon icon = QIcon())
        : CMenuXPItem(id, std::move(text), std::move(icon), false)
    {}
};

#pragma once

#include "controls/menu/MenuXPItem.h"

// A separator of an owner-drawn menu: an etched line.
class CMenuXPSeparator : public CMenuXPItem
{
public:
    CMenuXPSeparator()
        : CMenuXPItem(0, QString(), QIcon(), true)
    {}
};

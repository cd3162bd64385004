#pragma once

#include <QIcon>
#include <QString>

// The data of one item of an owner-drawn menu (CMenuXP), which owns it from
// the moment it is appended.
class CMenuXPItem
{
public:
    virtual ~CMenuXPItem() = default;
    CMenuXPItem(const CMenuXPItem&) = delete;
    CMenuXPItem& operator=(const CMenuXPItem&) = delete;

    unsigned m_nID = 0; // command id; 0 for a separator
    bool m_bSeparator = false;
    QString m_strText; // label, then after a tab the accelerator text
    QIcon m_hIcon;     // may be null
    int m_nSize = 16;  // icon size in pixels

protected:
    CMenuXPItem(unsigned id, QString text, QIcon icon, bool separator)
        : m_nID(id)
        , m_bSeparator(separator)
        , m_strText(std::move(text))
        , m_hIcon(std::move(icon))
    {}
};

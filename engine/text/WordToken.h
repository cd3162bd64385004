#pragma once

#include <QString>

// One word of a text with its position: strWord is the text from nStart up
// to, not including, nEnd (UTF-16 units from 0).
struct WordToken
{
    QString strWord;
    int nStart = 0;
    int nEnd = 0;
};

// The font bar, the three colour buttons and the statistics box.
#include "app/SynpadDlg.h"

void CSynpadDlg::InitFontBar()
{
    // Built by the font bar work.
}

void CSynpadDlg::OnBnClickedDefaultColor()
{
    // Built by the font bar work.
}

void CSynpadDlg::OnBnClickedReplacedColor()
{
    // Built by the font bar work.
}

void CSynpadDlg::OnBnClickedReservedColor()
{
    // Built by the font bar work.
}

void CSynpadDlg::OnCbnSelchangeStatistics()
{
    // Built by the font bar work.
}

void CSynpadDlg::OnBnClickedFontBar()
{
    // Built by the font bar work.
}

void CSynpadDlg::OnCbnSelchangeFontName()
{
    // Built by the font bar work.
}

void CSynpadDlg::OnBnClickedBold()
{
    // Built by the font bar work.
}

void CSynpadDlg::OnBnClickedItalic()
{
    // Built by the font bar work.
}

void CSynpadDlg::OnCbnSelchangeFontSize()
{
    // Built by the font bar work.
}

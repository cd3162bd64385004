// The search-phrase run: the button's handler and its thread.
#include "app/SynpadDlg.h"

void CSynpadDlg::OnBnClickedSearchPhrase()
{
    // Built by the search-phrase work.
}

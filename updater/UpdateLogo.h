#pragma once

#include <QPixmap>
#include <QSize>

// The decoration on the left of the update dialog, painted at size.
QPixmap MakeUpdateLogo(const QSize& size);

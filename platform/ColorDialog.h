#pragma once

#include <QColor>

#include <functional>
#include <optional>

class QWidget;

// The system's colour dialog, opened on an initial colour with the custom
// colours shown.
namespace ColorDialog {

// The colour the user confirmed, or nullopt when the dialog was cancelled.
std::optional<QColor> choose(const QColor& initial, QWidget* owner);

// Test hook: while set, no dialog is shown; the handler receives the
// initial colour and gives the answer.
using Handler = std::function<std::optional<QColor>(const QColor& initial)>;
void setHandlerForTests(Handler handler);

} // namespace ColorDialog

#pragma once
// Runs a drag and drop operation; tests replace the runner so that no nested drag loop blocks.
#include <QDrag>
#include <functional>

namespace shelldrag {
using Runner = std::function<Qt::DropAction(QDrag* drag, Qt::DropActions actions)>;
Qt::DropAction Run(QDrag* drag, Qt::DropActions actions);
// An empty runner restores QDrag::exec.
void SetRunner(Runner runner);
} // namespace shelldrag

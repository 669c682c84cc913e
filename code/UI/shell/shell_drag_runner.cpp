/*
 * Runs a drag through the replaceable runner held in a function-local static, and uses QDrag::exec
 * whenever that runner is empty.
 */
#include "shell_drag_runner.h"

namespace {
shelldrag::Runner& runner()
{
    static shelldrag::Runner r;
    return r;
}
} // namespace

Qt::DropAction shelldrag::Run(QDrag* drag, Qt::DropActions actions)
{
    if (runner())
        return runner()(drag, actions);
    return drag->exec(actions);
}

void shelldrag::SetRunner(Runner r)
{
    runner() = std::move(r);
}

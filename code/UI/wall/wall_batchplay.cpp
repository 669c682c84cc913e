/*
 * Asks for a stream in a modal dialog and, unless the dialog is cancelled, hands the ids to the
 * pane as channel ids, in the order given.
 */
#include "wall_batchplay.h"
#include "uiseam.h"
#include "video_play_select_stream.h"
#include "wall_pane.h"

bool WallBatchPlay::Run(WallPane* pane, const QList<qint64>& ids, bool screen)
{
    PlaySelectStream dlg(nullptr);
    if (UiSeam::Exec(&dlg) != QDialog::Accepted)
        return false;
    QList<CHN_ID> channels;
    for (qint64 id : ids)
        channels.append(id);
    pane->BatchPlay(channels, dlg.GetSelStream(), screen);
    return true;
}

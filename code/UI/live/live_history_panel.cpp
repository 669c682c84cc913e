#include "live_history_panel.h"

HistoryPanel::HistoryPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("HistoryPanel"));
}

void HistoryPanel::AddHistoryItems(std::list<CHN_ID>& oQueue)
{
    Q_UNUSED(oQueue);
}

#pragma once
// History section of the live page's side panel (minimal until the history list is built).
#include <QWidget>
#include <list>
#include "svc_types.h"

class HistoryPanel : public QWidget
{
    Q_OBJECT
public:
    explicit HistoryPanel(QWidget* parent = nullptr);

signals:
    void play_live(CHN_ID lChnId);

public slots:
    // Channels to add to the live history.
    void AddHistoryItems(std::list<CHN_ID>& oQueue);
};

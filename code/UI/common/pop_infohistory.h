#pragma once
// History of the pop-up messages: every message that left the pop-up window, newest first.
#include "pop_msg.h"
#include <QList>
#include <QWidget>
#include <QWidget>

class AlarmHistoryViewEx;
class MsgModel;

class PopInfoList : public QWidget
{
    Q_OBJECT
public:
    explicit PopInfoList(QWidget* parent = nullptr);
    ~PopInfoList() override;

    // The history keeps the newest messages only.
    static constexpr int kMaxHistory = 5000;

public slots:
    void OnShowMsg(PopMsg& msg);

private:
    AlarmHistoryViewEx* m_pTableView = nullptr;
    QList<PopMsg> m_listHistory;
    MsgModel* m_pModel = nullptr;
};

/*
 * Builds a borderless table of past pop-up messages and keeps it fed from the PopInfo singleton.
 * Each message reported through already_show_msg is put at the head of m_listHistory, the list is
 * cut to kMaxHistory, and the model is refreshed. The model is handed the address of
 * m_listHistory, and this widget owns both the list and the model.
 */
#include "pop_infohistory.h"
#include "alarmhistory_viewex.h"
#include "msg_model.h"
#include "pop_info.h"
#include <QFrame>
#include <QVBoxLayout>

PopInfoList::PopInfoList(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("PopInfoList");
    resize(400, 300);
    setWindowTitle(QString());
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QFrame(this);
    frame->setObjectName("frame");
    outer->addWidget(frame);
    auto* inner = new QVBoxLayout(frame);
    inner->setSpacing(0);
    inner->setContentsMargins(0, 0, 0, 0);
    m_pTableView = new AlarmHistoryViewEx(frame);
    m_pTableView->setObjectName("tableView");
    m_pTableView->setFrameShape(QFrame::NoFrame);
    m_pTableView->setFrameShadow(QFrame::Plain);
    inner->addWidget(m_pTableView);
    // The frame's object name is replaced here, so style sheets must match "FramePop", not
    // "frame".
    frame->setObjectName("FramePop");

    m_pModel = new MsgModel(m_pTableView, &m_listHistory, nullptr);
    m_pModel->SetFirstColumnCheckable(false);
    m_pTableView->setModel(m_pModel);
    m_pTableView->setColumnWidth(0, 100);
    m_pTableView->setColumnWidth(1, 100);
    m_pTableView->setColumnWidth(2, 500);

    // Qt drops this connection when the widget is destroyed, so no message arrives after the
    // destructor.
    connect(PopInfo::GetInstance(), &PopInfo::already_show_msg, this, &PopInfoList::OnShowMsg);
}

PopInfoList::~PopInfoList()
{
    // The view is detached before the model is deleted, so it never holds a pointer to a freed
    // model.
    m_pTableView->setModel(nullptr);
    delete m_pModel;
}

void PopInfoList::OnShowMsg(PopMsg& msg)
{
    // Newest first: with 5000 messages kept, a new one pushes the oldest off the end.
    m_listHistory.prepend(msg);
    while (m_listHistory.size() > kMaxHistory)
        m_listHistory.removeLast();
    m_pModel->Refresh();
}

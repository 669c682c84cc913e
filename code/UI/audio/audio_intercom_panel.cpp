/*
 * Builds the intercom page's audio channel tree on top of LogicDevicePanel. Device and
 * organization loads ask the service for audio channels under kIntercomUse, only three device
 * categories pass the filter, and the channel of a running two-way audio gets an extra status
 * icon. Voice states arrive through Update on the service thread, which queues a heap copy in
 * m_queue and emits voice_status. That queued signal runs OnVoiceStatus on the GUI thread, which
 * takes the copy, stores the marked channel, schedules a refresh and deletes the copy.
 * Double-clicking an online audio node emits play_audio.
 */
#include "audio_intercom_panel.h"
#include "pop_info.h"
#include "tree_model.h"
#include "txt_errcode.h"
#include <QCoreApplication>
#include <QThread>

namespace {

// Audio channels a user may talk to (the service's use mask of two-way audio).
constexpr unsigned int kIntercomUse = 0x20010;

void logLineIntercomPanel(int level, int line, const QString& text)
{
    // Each log line carries the process id, the calling thread's id and a fixed source tag, so
    // lines from the service thread and the GUI thread can be told apart.
    CServiceManager::GetInstance()->SysLog(QCoreApplication::applicationPid(),
                                           reinterpret_cast<unsigned long long>(QThread::currentThreadId()), level,
                                           "code/UI/intercom_form", line, text);
}

void showFailureIntercomPanel(int code)
{
    // Shows the service's error code as translated text in a pop-up.
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(code)));
}

} // namespace

IntercomPanel::IntercomPanel(QWidget* parent) : LogicDevicePanel(parent)
{
    setObjectName(QStringLiteral("IntercomPanel"));
    InitTree(false, true, false, false);
    // Queued so that OnVoiceStatus runs on the panel's thread even though Update is called from
    // the service thread; only the copy's pointer crosses the threads.
    connect(this, &IntercomPanel::voice_status, this, &IntercomPanel::OnVoiceStatus, Qt::QueuedConnection);
    CServiceManager::GetInstance()->AvAttachVoiceTalkManager(this);
}

IntercomPanel::~IntercomPanel()
{
    // Detaches first, then frees the copies whose queued signal was never delivered.
    CServiceManager::GetInstance()->AvDetachVoiceTalkManager(this);
    m_queue.FreeAll();
}

void IntercomPanel::LoadDeviceChannels(DEV_ID device, std::list<CChannelBean>& channels)
{
    const int r = CServiceManager::GetInstance()->DevGetChannelList(device, CHANNEL_TYPE_AUDIO, kIntercomUse, channels);
    // A non-zero result is reported as a pop-up, and the channel list is left as the call filled
    // it.
    if (r != 0)
        showFailureIntercomPanel(r);
}

bool IntercomPanel::FilterDevice(const CDeviceBean& device, bool& keepEmpty)
{
    const int category = device.deviceCategory;
    // Devices of any category other than 0, 4 or 5 are dropped before the base filter runs.
    if (category != 0 && category != 4 && category != 5)
        return false;
    return DevicePanel::FilterDevice(device, keepEmpty);
}

bool IntercomPanel::FilterChannel(const CChannelBean& channel, QList<QString>& statusIcons)
{
    // m_lMarkedChn is -1 while no two-way audio runs, so normally no row gets the intercom icon.
    if (channel.channelId == m_lMarkedChn)
        statusIcons.append(QStringLiteral(":/pic/status/intercom_sign.png"));
    return DevicePanel::FilterChannel(channel, statusIcons);
}

void IntercomPanel::LoadOrgChannels(ORG_ID org, std::list<CChannelBean>& channels)
{
    const int r = CServiceManager::GetInstance()->DevGetLogicChannelList(org, CHANNEL_TYPE_AUDIO, kIntercomUse, channels);
    if (r != 0)
        showFailureIntercomPanel(r);
}

void IntercomPanel::onTreeItemDoubleClicked(QModelIndex& index)
{
    // Rejects invalid indexes before TreeModel::ItemFromIndex dereferences them.
    if (index.row() < 0 || index.column() < 0 || !index.model()) {
        logLineIntercomPanel(3, __LINE__, QStringLiteral("Invalid index"));
        return;
    }
    TreeItem* item = TreeModel::ItemFromIndex(index);
    if (!item) {
        logLineIntercomPanel(4, __LINE__, QStringLiteral("pItem is null"));
        return;
    }
    if (!IsOnlineStatus(item->bean.status)) {
        logLineIntercomPanel(2, __LINE__, QStringLiteral("Node [%1] status is offline ").arg(item->bean.text));
        return;
    }
    // Only audio nodes react; device and organization nodes are ignored without a log line.
    if (item->bean.nodeType == TREE_NODE_AUDIO || item->bean.nodeType == TREE_NODE_AUDIO_EX)
        emit play_audio(TreeModel::ToId(item->bean.value));
}

void IntercomPanel::Update(CVoiceStateInfo* state)
{
    // A null state is ignored. The copy belongs to m_queue until OnVoiceStatus takes it.
    if (state)
        emit voice_status(m_queue.Copy(*state));
}

void IntercomPanel::OnVoiceStatus(CVoiceStateInfo* pBean)
{
    // A pointer no longer in the queue, for example one already freed by FreeAll, is neither used
    // nor deleted.
    if (!m_queue.Take(pBean))
        return;
    // For example, talkChannel 7 with talkOpen 1 marks channel 7; talkOpen 0 or talkChannel 0
    // gives -1.
    m_lMarkedChn = pBean->talkChannel > 0 && pBean->talkOpen != 0 ? pBean->talkChannel : -1;
    // The refresh lets FilterChannel run again with the new mark.
    RefreshTreeLater();
    delete pBean;
}

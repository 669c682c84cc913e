// The main window's client state per login: open pages of every window, alarm sub-type
// filters, live history, live screens, and the picture thread started at each login.
#include "frame.h"
#include "alarm_viewwidget.h"
#include "CCommonUtil.h"
#include "common_pinyin_manager.h"
#include "common_private_file.h"
#include "frame_pop.h"
#include "frame_statue.h"
#include "live_form.h"
#include "shell_auxiliary_monitor_form.h"
#include "shell_custom_form.h"
#include "shell_custom_tab_widget.h"
#include "shell_frame_central.h"
#include "shell_frame_title.h"
#include "shell_pic_transfer_thread.h"
#include "shell_state_token.h"
#include <QSet>
#include <QSettings>
#include <QStackedLayout>
#include <QStringList>
#include <memory>

namespace {

// Keys inside the per-login group of config.ini, written by SaveState and read back by
// RestoreState.
const char* const kLastOpenPage = "LastOpenPage";
const char* const kCurrentPage = "CurrentPage";
const char* const kDetectorAlarm = "DetectorAlarm";
const char* const kAccessCtrlAlarm = "AccessCtrlAlarm";
const char* const kHistoryId = "HistoryId";

// Screen numbers that LoadScreenIni reads; each becomes an entry in its map even when the file has
// no group for it.
constexpr int kLiveScreens[] = {0, 2, 3, 4};
// Panes per screen that WriteScreen and ReadScreen walk, as live0 to live63 keys.
constexpr int kPaneCount = 64;
// Values stored under liveNPlayType; ReadScreen restores a pane only for these two, so a stored 0
// means an empty pane.
constexpr int kPlayChannel = 2;
constexpr int kPlaySequence = 6;
// Stream written for a pane that holds neither a sequence nor a channel.
constexpr int kNoStream = 255;

QString dataPath()
{
    return QString::fromStdString(CCommonUtil::GetDefaultDataPath());
}

QString stateFile()
{
    // The file name is appended to the data path with no separator added here.
    return dataPath() + QStringLiteral("config.ini");
}

// Joins numbers with the separator: {3, 7} with '_' gives "3_7", and an empty list gives an empty
// string.
template <typename List>
QString joinNumbers(const List& ids, QChar separator)
{
    QStringList parts;
    for (const auto id : ids)
        parts << QString::number(id);
    return parts.join(separator);
}

// Each part as an integer; an empty or unreadable part is 0.
QList<int> splitInts(const QString& text, QChar separator)
{
    QList<int> out;
    // Split keeps empty parts, so "" yields {0} and "4%" yields {4, 0}.
    for (const QString& part : text.split(separator))
        out << part.toInt();
    return out;
}

std::list<long long> splitLongs(const QString& text)
{
    std::list<long long> out;
    // Checked first so that an empty value gives an empty list rather than {0}.
    if (text.isEmpty())
        return out;
    for (const QString& part : text.split(QLatin1Char('%')))
        out.push_back(part.toLongLong());
    return out;
}

} // namespace

// Groups state by server address and user name, so each login keeps its own pages, filters and
// history.
QString Frame::StateGroup()
{
    CUserBean user;
    CServiceManager::GetInstance()->SessionQueryUserInfo(user);
    return ShellState::LoginGroup(user.strServerAddress, user.userName);
}

// Unlike StateGroup, this is keyed by user name only, as <token>_screen.ini in the data path.
QString Frame::ScreenFile()
{
    CUserBean user;
    CServiceManager::GetInstance()->SessionQueryUserInfo(user);
    return dataPath() + QStringLiteral("%1_screen.ini").arg(ShellState::Token(QString::fromUtf8(user.userName.c_str())));
}

// Order of work: read the saved values, rebuild the pages of the main and extra windows, hand back
// live history and alarm filters, start a picture thread, replay live screens, then refresh pages
// and reset the alarm views.
void Frame::RestoreState()
{
    CServiceManager* svc = CServiceManager::GetInstance();
    QString open, current, detector, access, history;
    {
        QSettings ini(stateFile(), QSettings::IniFormat);
        ini.beginGroup(StateGroup());
        open = ini.value(kLastOpenPage).toString();
        current = ini.value(kCurrentPage).toString();
        detector = ini.value(kDetectorAlarm).toString();
        access = ini.value(kAccessCtrlAlarm).toString();
        history = ini.value(kHistoryId).toString();
        ini.endGroup();
    }

    // Open pages and current page of every window: the main window first.
    const QList<int> currents = splitInts(current, QLatin1Char('%'));
    const QStringList windows = open.split(QLatin1Char('%'));
    QSet<int> placed;   // a page lives in one window only
    // Both lists are walked in step; an empty CurrentPage still yields one entry, 0, so the main
    // window is still considered. Example: open "1_5_5%5_9" and current "5%9". The main window
    // keeps 1 and 5. The second window drops 5 as already placed and keeps 9, with 9 as its
    // current page.
    for (int i = 0; i < windows.size() && i < currents.size(); ++i) {
        QList<int> kept;
        for (int id : splitInts(windows[i], QLatin1Char('_'))) {
            // The home page belongs to the main window.
            if ((i > 0 && id == FRAME_PAGE_HOME) || placed.contains(id) || !IsPageEnabled(id))
                continue;
            if (!kept.contains(id))
                kept << id;
        }
        // A window left with no pages is not recreated, and its pages are not marked placed.
        if (kept.isEmpty())
            continue;
        for (int id : kept)
            placed.insert(id);
        // An unusable saved current page falls back to the window's first kept page.
        const int currentId = IsPageEnabled(currents[i]) ? currents[i] : kept.first();
        if (i == 0) {
            CCustomTabWidget* tabs = m_title->GetTabWidget();
            for (int id : kept)
                tabs->AddAndShowTab(static_cast<TAB_PAGE_E>(id), true, false);
            tabs->ShowRestoredTab(static_cast<TAB_PAGE_E>(currentId));
        } else {
            QWidget* pages[FRAME_PAGE_COUNT];
            for (int p = 0; p < FRAME_PAGE_COUNT; ++p)
                pages[p] = m_pages[p];
            // Each extra window gets a copy of the page pointers and a callback to Page, and
            // reports its deletion and dragged-out tabs back to this frame.
            auto* aux = new AuxiliaryMonitorForm(pages, nullptr, [this](int id) -> QWidget* { return Page(id); });
            m_auxWindows.append(aux);
            aux->show();
            connect(aux, &AuxiliaryMonitorForm::delete_aux_screen, this, &Frame::OnDeleteAuxScreen);
            connect(aux, &AuxiliaryMonitorForm::dragTab_out, this, &Frame::OnDragTabOut);
            for (int id : kept)
                aux->AddPage(static_cast<TAB_PAGE_E>(id));
            aux->ShowTab(static_cast<TAB_PAGE_E>(currentId), true, false);
        }
    }

    m_home->LoadBtnConfig();

    // Live history: back from the file into the first live page of the main window.
    svc->HisDelHistoryAllItems();
    std::list<CHN_ID> channels;
    if (!history.isEmpty()) {
        for (const QString& part : history.split(QLatin1Char('_'))) {
            // Reading stops at the first empty part: "12__7" gives only 12.
            if (part.isEmpty())
                break;
            channels.push_back(part.toLongLong());
        }
    }
    QStackedLayout* stack = m_body->PageStack();
    // The stack may be null; only the first LiveForm found receives the history.
    for (int i = 0; stack && i < stack->count(); ++i) {
        if (auto* live = qobject_cast<LiveForm*>(stack->widget(i))) {
            live->RecoverHistory(channels);
            break;
        }
    }

    std::list<long long> panel = splitLongs(detector);
    std::list<long long> door = splitLongs(access);
    // Detector and access-control sub-type filters go back to the service, as empty lists when
    // nothing was saved.
    svc->InitAlarmSubType(panel, door);

    {
        // Each login appends a new picture thread under the list lock, which OnTransferFinished
        // and StopTransferThreads also take; its finished signal lets OnTransferFinished delete
        // it.
        QMutexLocker lock(&m_transferListLock);
        auto* thread = new PicTransferThread(this, &m_transferMutex);
        m_transferThreads.append(thread);
        connect(thread, &QThread::finished, this, &Frame::OnTransferFinished);
        thread->start(QThread::InheritPriority);
    }

    RestoreLiveScreens();

    m_status->UpdateUserName();
    m_title->InitMenu();
    // Pages not made yet are refreshed as they are made.
    for (PageForm* page : m_pages)
        if (page)
            page->RefreshPage();
    m_refreshOnMake = true;
    m_framePop->ClearAlarmList();
    m_alarmView->ResetView();
    m_alarmView->hide();
}

// Writes the same layout RestoreState reads: pages of one window joined by '_', windows and
// current pages joined by '%', main window first. Example: main tabs 1 and 5 with 5 current, plus
// one extra window showing 9, gives LastOpenPage "1_5%9" and CurrentPage "5%9".
void Frame::SaveState()
{
    CServiceManager* svc = CServiceManager::GetInstance();
    m_home->SaveBtnConfig();

    CCustomTabWidget* tabs = m_title->GetTabWidget();
    QString current = QString::number(tabs->GetCurrentTab());
    QString open = joinNumbers(tabs->GetTabIds(), QLatin1Char('_'));
    for (AuxiliaryMonitorForm* aux : m_auxWindows) {
        current += QLatin1Char('%') + QString::number(aux->GetCurrentTab());
        open += QLatin1Char('%') + joinNumbers(aux->GetTabIds(), QLatin1Char('_'));
    }

    std::list<long long> panel;
    std::list<long long> door;
    svc->GetAlarmType(ALARM_GROUP_ALARM_PANEL, panel);
    svc->GetAlarmType(ALARM_GROUP_ACCESS_CTRL, door);

    std::list<CHN_ID> history;
    svc->HisGetHistoryList(history);
    // The live history is emptied in the service once read, so the file holds it until the next
    // RestoreState.
    svc->HisDelHistoryAllItems();

    {
        PrivateFile::Prepare(stateFile());
        QSettings ini(stateFile(), QSettings::IniFormat);
        ini.beginGroup(StateGroup());
        ini.setValue(kLastOpenPage, open);
        ini.setValue(kCurrentPage, current);
        ini.setValue(kDetectorAlarm, joinNumbers(panel, QLatin1Char('%')));
        ini.setValue(kAccessCtrlAlarm, joinNumbers(door, QLatin1Char('%')));
        ini.setValue(kHistoryId, joinNumbers(history, QLatin1Char('_')));
        ini.endGroup();
    }

    SaveLiveScreens();
    PinyinManager::GetInstance()->ClearCache();
}

// Keyed by each live page's Screen(); if two pages share a screen, only the later one is kept.
void Frame::SaveLiveScreens()
{
    std::map<int, CViewBean> screens;
    for (int index = FRAME_PAGE_LIVE1; index <= FRAME_PAGE_LIVE4; ++index) {
        if (auto* live = qobject_cast<LiveForm*>(Page(index))) {
            CViewBean view;
            live->GetCurrentView(view);
            screens[live->Screen()] = view;
        }
    }
    WriteScreenIni(screens);
}

void Frame::WriteScreenIni(const std::map<int, CViewBean>& screens)
{
    PrivateFile::Prepare(ScreenFile());
    QSettings ini(ScreenFile(), QSettings::IniFormat);
    // Cleared first so the file holds only the screens passed in.
    ini.clear();
    for (const auto& entry : screens) {   // ascending screen order
        ini.beginGroup(QStringLiteral("screen%1").arg(entry.first));
        WriteScreen(entry.second, &ini);
        ini.endGroup();
    }
}

// Only panes present in the view get keys. A non-zero kind stores its sequence id as a sequence
// with stream 0. Otherwise a positive channel id stores the channel and its stream. Anything else
// stores -1, play type 0 and kNoStream, which ReadScreen skips.
void Frame::WriteScreen(const CViewBean& view, QSettings* ini)
{
    for (int i = 0; i < kPaneCount; ++i) {
        const auto it = view.panes.find(i);
        if (it == view.panes.end())
            continue;
        const CViewRes& res = it->second;
        long long resId = -1;
        int playType = 0;
        int stream = kNoStream;
        if (res.kind != 0) {
            resId = res.seqId;
            playType = kPlaySequence;
            stream = 0;
        } else if (res.channelId > 0) {
            resId = res.channelId;
            playType = kPlayChannel;
            stream = res.stream;
        }
        ini->setValue(QStringLiteral("live%1ResId").arg(i), resId);
        ini->setValue(QStringLiteral("live%1PlayType").arg(i), playType);
        ini->setValue(QStringLiteral("live%1Stream").arg(i), stream);
    }
    ini->setValue(QStringLiteral("layout"), view.layout);
}

// Every screen in kLiveScreens has a map entry, so a live page on one of those screens is always
// given a view, which is empty when its group is missing.
void Frame::RestoreLiveScreens()
{
    std::map<int, CViewBean> screens;
    LoadScreenIni(screens);
    for (int index = FRAME_PAGE_LIVE1; index <= FRAME_PAGE_LIVE4; ++index) {
        auto* live = qobject_cast<LiveForm*>(Page(index));
        if (!live)
            continue;
        const auto it = screens.find(live->Screen());
        if (it != screens.end())
            live->OnPlayView(it->second);
    }
}

void Frame::LoadScreenIni(std::map<int, CViewBean>& screens)
{
    QSettings ini(ScreenFile(), QSettings::IniFormat);
    for (int screen : kLiveScreens) {
        CViewBean view;
        ReadScreen(screen, view, &ini);
        screens[screen] = view;
    }
}

void Frame::ReadScreen(int screen, CViewBean& view, QSettings* ini)
{
    view.panes.clear();
    ini->beginGroup(QStringLiteral("screen%1").arg(screen));
    // A missing or empty group leaves the panes cleared and the layout untouched.
    if (!ini->childKeys().isEmpty()) {
        for (int i = 0; i < kPaneCount; ++i) {
            // Absent keys read as 0, which matches neither play type, so that pane stays empty.
            const long long resId = ini->value(QStringLiteral("live%1ResId").arg(i), 0).toLongLong();
            const int playType = ini->value(QStringLiteral("live%1PlayType").arg(i), 0).toInt();
            const int stream = ini->value(QStringLiteral("live%1Stream").arg(i), 0).toInt();
            CViewRes res;
            if (playType == kPlaySequence) {
                res.kind = 1;
                // The stored id is narrowed to 32 bits for a sequence.
                res.seqId = static_cast<int32_t>(resId);
                view.panes[i] = res;
            } else if (playType == kPlayChannel) {
                res.kind = 0;
                res.channelId = resId;
                res.stream = stream;
                view.panes[i] = res;
            }
        }
        view.layout = ini->value(QStringLiteral("layout"), 0).toInt();
    }
    ini->endGroup();
}

int Frame::TransferThreadCount()
{
    QMutexLocker lock(&m_transferListLock);
    return m_transferThreads.size();
}

void Frame::OnTransferFinished()
{
    // Only the list's own lock: a picture thread still running holds m_transferMutex.
    QMutexLocker lock(&m_transferListLock);
    // Walked backwards so removeAt does not skip the next entry; any other finished thread is
    // removed in the same pass.
    for (int i = m_transferThreads.size() - 1; i >= 0; --i) {
        PicTransferThread* thread = m_transferThreads[i];
        if (thread == sender())
            thread->wait();   // its run() has returned; the thread is about to end
        if (!thread->isFinished())
            continue;
        // Disconnected and then deleted; threads not yet finished stay in the list.
        disconnect(thread, &QThread::finished, this, &Frame::OnTransferFinished);
        m_transferThreads.removeAt(i);
        delete thread;
    }
}

// Blocks until each thread's run returns, then deletes it and empties the list under the lock, so
// a finished signal handled later finds nothing to remove.
void Frame::StopTransferThreads()
{
    QMutexLocker lock(&m_transferListLock);
    for (PicTransferThread* thread : m_transferThreads) {
        thread->quit();
        thread->wait();
        delete thread;
    }
    m_transferThreads.clear();
}

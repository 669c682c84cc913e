/*
 * Static helpers for the download result tables. Each row starts with a check box widget, followed
 * by cells that are ByFileItem objects holding a raw number for the code and a text for the user;
 * ValueAt reads that number back. The helpers also format times and lengths, look up channel
 * names, word a refused start and store the download speed.
 */
#include "download_rows.h"
#include "common_folder_check.h"
#include "common_txt_rc.h"
#include "custom_edit.h"
#include "custom_tablewdt.h"
#include "download_byfile_item.h"
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "txt_errcode.h"
#include <QCheckBox>

ByFileItem* DownloadRows::Cell(qint64 value, const QString& text)
{
    auto* item = new ByFileItem(value);
    item->setText(text);
    item->setTextAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    // No flags: the cells are not enabled, selectable or editable.
    item->setFlags(Qt::NoItemFlags);
    return item;
}

qint64 DownloadRows::ValueAt(QTableWidget* t, int row, int col)
{
    // Cells not made by Cell, and empty cells, read as 0.
    auto* item = dynamic_cast<ByFileItem*>(t->item(row, col));
    return item ? item->m_value : 0;
}

int DownloadRows::AppendRow(CustomTableWdt* t)
{
    const int row = t->rowCount();
    t->setRowCount(row + 1);
    t->setCellWidget(row, 0, new QCheckBox(t));
    return row;
}

QString DownloadRows::TimeText(N_TIME_T t)
{
    return QString::fromStdString(CCommonUtil::GetLocalTimeString(t));
}

QString DownloadRows::DurationText(int seconds)
{
    std::string s;
    CCommonUtil::SecCountToString2(seconds, s);
    return QString::fromStdString(s);
}

QString DownloadRows::ChannelName(CHN_ID chn)
{
    CChannelBean c;
    return CServiceManager::GetInstance()->GetChnInfo(chn, c) == 0 ? QString::fromStdString(c.name) : QString();
}

int DownloadRows::AddFileRow(CustomTableWdt* t, CHN_ID chn, const QString& name, const CRecordBean& r)
{
    const int row = AppendRow(t);
    t->setItem(row, 1, Cell(chn, name));
    t->setItem(row, 2, Cell(r.beginTime, TimeText(r.beginTime)));
    t->setItem(row, 3, Cell(r.endTime, TimeText(r.endTime)));
    // Length is end minus start, passed to DurationText as seconds; for example, 330 gives five
    // and a half minutes.
    t->setItem(row, 4, Cell(r.endTime - r.beginTime, DurationText(r.endTime - r.beginTime)));
    t->setItem(row, 5, Cell(r.recordType, TxtRc::RecordTypeText(r.recordType)));
    return row;
}

int DownloadRows::AddTagRow(CustomTableWdt* t, const QString& name, const CPlaybackTagInfo& tag)
{
    const int row = AppendRow(t);
    t->setItem(row, 1, Cell(tag.chnId, name));
    // The name cell and the time cell both keep the tag time as their value.
    t->setItem(row, 2, Cell(tag.tagTime, QString::fromStdString(tag.tagName)));
    t->setItem(row, 3, Cell(tag.tagTime, TimeText(tag.tagTime)));
    for (int col : {4, 5}) {
        auto* e = new CustomEdit(t);
        // The two edits are cell widgets, not items, so ValueAt reads 0 for these columns.
        e->SetNumRange(600, 5);
        e->setText(QStringLiteral("30"));
        t->setCellWidget(row, col, e);
    }
    return row;
}

int DownloadRows::AddLockRow(CustomTableWdt* t, const QString& name, const CPlaybackLockInfo& lock)
{
    const int row = AppendRow(t);
    t->setItem(row, 1, Cell(lock.chnId, name));
    t->setItem(row, 2, Cell(lock.startTime, TimeText(lock.startTime)));
    t->setItem(row, 3, Cell(lock.endTime, TimeText(lock.endTime)));
    t->setItem(row, 4, Cell(lock.endTime - lock.startTime, DurationText(lock.endTime - lock.startTime)));
    // The description cell keeps 0 as its value.
    t->setItem(row, 5, Cell(0, QString::fromStdString(lock.remarks)));
    return row;
}

QString DownloadRows::StartFailureText(int code)
{
    CRecordParam cfg;
    constexpr int kErrIo = 6;   // "I/O failed."
    // The folder-based text is used only for code 6 when the record settings can be read and give
    // a non-empty path; any other case gets the plain error text.
    if (code != kErrIo || CServiceManager::GetInstance()->GetSysConfig(SYS_CFG_RECORD, &cfg) != 0
        || cfg.strDownloadPath.empty())
        return TxtErrCode::GetInstance()->GetText(code);
    const QString folder = QString::fromStdString(cfg.strDownloadPath);
    QString reason = FolderCheck::WriteProblem(folder);
    // When the folder check finds no problem, the code's embedded text serves as the reason.
    if (reason.isEmpty())
        reason = TxtErrCode::GetInstance()->GetEmbeddedText(code);
    return FolderCheck::CannotWriteText(folder, reason);
}

int DownloadRows::SaveDownloadSpeed(int speed, CRecordParam& param)
{
    CRecordParam fresh;
    // A failed read returns its code and leaves param untouched.
    if (const int r = CServiceManager::GetInstance()->GetSysConfig(SYS_CFG_RECORD, &fresh))
        return r;
    param = fresh;
    // Example: with 4 stored and 4 chosen, it returns 0 without writing; choosing 8 writes back
    // the record just read, with only the speed changed.
    if (param.nDownloadSpeed == speed)
        return 0;
    param.nDownloadSpeed = speed;
    return CServiceManager::GetInstance()->SetSysConfig(SYS_CFG_RECORD, &param);
}

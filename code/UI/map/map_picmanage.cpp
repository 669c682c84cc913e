/*
 * An icon-mode list that shows one thumbnail entry per stored picture, followed by a final entry
 * with id -1 that hosts a MapPicAdd tile. InitPicList fills the list from the service and uses
 * cached thumbnails from the thumbnail folder when they exist. Clicking the id -1 entry runs
 * AddPictures, which checks each chosen file, stores it through the service, caches its thumbnail
 * and inserts it just before the add entry. The add entry must stay last, because AddPictures
 * inserts at count()-1. GetSelPicIds and RemovePic serve callers that delete pictures.
 */
#include "map_picmanage.h"
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "common_log.h"
#include "common_private_file.h"
#include "map_picadd.h"
#include "map_piclistitem.h"
#include "pop_info.h"
#include "pop_msg.h"
#include "txt_errcode.h"
#include "uiseam.h"
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QPixmap>
#include <QVBoxLayout>

namespace {
const QSize kThumbSize(174, 120);
const QSize kAddSize(174, 144);
// 20 MiB; AddPictures stops at the first file larger than this.
constexpr qint64 kMaxPicBytes = 20LL * 1024 * 1024;

QPixmap thumbOf(const QImage& image)
{
    // The aspect ratio is ignored, so every thumbnail is stretched to exactly 174x120 to match the
    // list's icon size.
    return QPixmap::fromImage(image.scaled(kThumbSize, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

void fillPicEntry(PicListItem* item, const QPixmap& icon, const QString& name)
{
    item->setData(Qt::DecorationRole, icon);
    item->setText(name);
    item->setTextAlignment(Qt::AlignHCenter);
    // Only selectable and enabled, so the flags leave no room for editing or dragging entries.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
}
} // namespace

MapPicManage::MapPicManage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MapPicManage"));
    resize(467, 299);
    auto* box = new QVBoxLayout(this);
    box->setObjectName(QStringLiteral("verticalLayout"));
    box->setSpacing(0);
    box->setContentsMargins(0, 0, 0, 0);
    m_list = new QListWidget(this);
    m_list->setLineWidth(0);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSpacing(14);
    m_list->setAutoScrollMargin(14);
    m_list->setUniformItemSizes(true);
    m_list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    box->addWidget(m_list);
    m_list->setViewMode(QListView::IconMode);
    m_list->setIconSize(kThumbSize);
    // Static movement keeps icons from being dragged, so the add entry stays in the last row.
    m_list->setMovement(QListView::Static);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setObjectName(QStringLiteral("PicList"));
    connect(m_list, &QListWidget::itemClicked, this, &MapPicManage::onItemClicked);
}

// Rejects an empty name, "." and "..", and anything that contains a slash or backslash. For
// example, "a.jpg" comes back unchanged, while "sub/a.jpg" gives an empty string.
QString MapPicManage::ThumbName(const QString& fileName)
{
    // Only a plain file name may join the thumbnail folder.
    if (fileName.isEmpty() || fileName == QLatin1String(".") || fileName == QLatin1String("..")
        || fileName.contains(QLatin1Char('/')) || fileName.contains(QLatin1Char('\\')))
        return QString();
    return fileName;
}

void MapPicManage::InitPicList(int selId)
{
    std::list<CEmapPic> pics;
    CServiceManager::GetInstance()->PicQueryElement(pics);
    // The thumbnail names are re-read on every call, so GetLitPicPath checks against the folder as
    // it is now.
    m_litNames.clear();
    CCommonUtil::FindPicFilesInDir(CCommonUtil::GetLitPicTempDir(), m_litNames);
    for (const CEmapPic& pic : pics) {
        auto* item = new PicListItem(int(pic.id));
        const QString lit = GetLitPicPath(pic.fileName);
        // Without a cached thumbnail, the full picture is loaded from its stored path; if that
        // fails too, the failure icon is used.
        QImage image(lit.isEmpty() ? pic.path : lit);
        const QPixmap icon = image.isNull() ? QPixmap(QStringLiteral(":/pic/status/load_pic_fail_2.png")) : thumbOf(image);
        fillPicEntry(item, icon, pic.name);
        m_list->addItem(item);
    }
    // The add entry is added last and gets no flags, so it can be neither selected nor enabled.
    auto* add = new PicListItem(-1);
    add->setSizeHint(kAddSize);
    add->setFlags(Qt::NoItemFlags);
    m_list->addItem(add);
    m_list->setItemWidget(add, new MapPicAdd(this));
    // Makes the first row whose id equals selId the current row; when no row matches, the current
    // row is left unchanged.
    for (int row = 0; row < m_list->count(); ++row) {
        auto* item = dynamic_cast<PicListItem*>(m_list->item(row));
        if (!item) {
            QV_LOG(4, QStringLiteral("pItem is null"));
            continue;
        }
        if (item->PicId() == selId) {
            m_list->setCurrentRow(row);
            break;
        }
    }
}

// Returns the cached thumbnail path only when the checked name is among the names InitPicList last
// read; otherwise it returns an empty string, and the caller falls back to the full picture.
QString MapPicManage::GetLitPicPath(const QString& fileName)
{
    const QString name = ThumbName(fileName);
    if (name.isEmpty())
        return QString();
    for (const QString& lit : m_litNames)
        if (lit == name)
            return CCommonUtil::GetLitPicTempDir() + lit;
    return QString();
}

int MapPicManage::GetCurPicId()
{
    auto* item = dynamic_cast<PicListItem*>(m_list->currentItem());
    return item ? item->PicId() : -1;
}

void MapPicManage::GetSelPicIds(QList<int>& ids)
{
    ids.clear();
    for (QListWidgetItem* it : m_list->selectedItems()) {
        auto* item = dynamic_cast<PicListItem*>(it);
        // Only positive ids count, which drops the add entry (-1).
        if (item && item->PicId() > 0)
            ids.append(item->PicId());
    }
}

void MapPicManage::SetMultiSelect()
{
    m_list->setSelectionMode(QAbstractItemView::MultiSelection);
}

void MapPicManage::RemovePic(int picId)
{
    // Deletes the first match found from the end and stops there; takeItem detaches the item so
    // that delete frees it.
    for (int row = m_list->count() - 1; row >= 0; --row) {
        auto* item = dynamic_cast<PicListItem*>(m_list->item(row));
        if (!item) {
            QV_LOG(4, QStringLiteral("pItem is null"));
            continue;
        }
        if (item->PicId() == picId) {
            delete m_list->takeItem(row);
            return;
        }
    }
}

void MapPicManage::onItemClicked(QListWidgetItem* it)
{
    auto* item = dynamic_cast<PicListItem*>(it);
    if (!item) {
        QV_LOG(4, QStringLiteral("pItem is null"));
        return;
    }
    // Only the add entry starts adding pictures; a click on a picture entry just selects it.
    if (item->PicId() != -1)
        return;
    AddPictures();
}

void MapPicManage::AddPictures()
{
    const QStringList files = UiSeam::GetOpenFileNames(this, tr("Choose Map"), QString(),
                                                       QStringLiteral("map file(*.jpg *.png *.bmp)"));
    for (const QString& path : files) {
        QFile file(path);
        // A file that will not open, or any later failure, ends the whole loop, so the files after
        // it are not added.
        if (!file.open(QIODevice::ReadOnly))
            return;
        if (file.size() > kMaxPicBytes) {
            PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("Oversize file. Please use image under 20 M.")));
            return;
        }
        file.close();
        CEmapPic pic;
        const int slash = path.lastIndexOf(QLatin1Char('/'));
        const int dot = path.lastIndexOf(QLatin1Char('.'));
        // For example, "/d/maps/floor.1.png" gives the name "floor.1"; a path with no dot after
        // its last slash keeps the whole file name.
        pic.name = dot > slash ? path.mid(slash + 1, dot - slash - 1) : path.mid(slash + 1);
        CCommonUtil::ConvertFolderPath(path, pic.path);
        QImage image(pic.path);
        if (image.isNull()) {
            PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Failed to load the image (insufficient memory).")));
            return;
        }
        const int result = CServiceManager::GetInstance()->PicAddElement(pic);
        if (result != 0) {
            PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(result)));
            return;
        }
        auto* item = new PicListItem(int(pic.id));
        const QPixmap thumb = thumbOf(image);
        const QString lit = ThumbName(pic.fileName);
        if (!lit.isEmpty())
            PrivateFile::SaveImage(thumb.toImage(), CCommonUtil::GetLitPicTempDir() + lit);
        fillPicEntry(item, thumb, pic.name);
        // The item is inserted before the last row so the add entry stays last. With 3 pictures,
        // count is 4 and the insert goes at 3; count becomes 5, and row 3 (count-2) is the new
        // item, which becomes current.
        m_list->insertItem(m_list->count() - 1, item);
        m_list->setCurrentRow(m_list->count() - 2);
    }
}

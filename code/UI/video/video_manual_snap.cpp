/*
 * Builds the manual snapshot window and its picture tiles. The window receives each picture path
 * through OnGetSnapItem, wraps it in a ManualSnapItem and places it in a three-column table. Each
 * item keeps the original picture and writes a full-quality JPEG copy beside it. It switches which
 * of the two it saves or copies when the window's format radio buttons change. Remarks typed in
 * the window go to every item and are written into the JPEG only at save or copy time. Rejecting
 * the window removes every original and JPEG copy, then the first picture's folder if it is empty.
 */
#include "video_manual_snap.h"
#include "CServiceManager.h"
#include "common_log.h"
#include "multiline_edit.h"
#include "uiseam.h"
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QImageWriter>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QShowEvent>

namespace {

// Starting folder of the save dialogs: the snapshot path from the service's snapshot
// configuration, read in the local 8-bit encoding.
QString SnapshotFolder()
{
    CSnapshotParam cfg;
    CServiceManager::GetInstance()->GetSysConfig(SYS_CFG_SNAPSHOT, &cfg);
    return QString::fromLocal8Bit(cfg.strSnapPath.c_str());
}

// Border of a tile that is not checked: grey, turning orange under the mouse; a checked tile keeps
// the orange border (see CheckedChanged).
QString UncheckedStyle()
{
    return QStringLiteral("QFrame#FrameImageItem{border: 1px solid #CCCCCC;}"
                          "QFrame#FrameImageItem:hover{border: 1px solid #FF9933;}");
}

} // namespace

// ---- one picture ----------------------------------------------------------------------------

struct ManualSnapItem::Form
{
    QFrame* frame = nullptr;
    QLabel* labelpic = nullptr;
    QLabel* label = nullptr;
    QLabel* labelpicname = nullptr;
    QPushButton* btnsave = nullptr;
    QPushButton* btncopy = nullptr;
};

ManualSnapItem::ManualSnapItem(const QString& path, QWidget* parent) : QWidget(parent), m_pForm(new Form)
{
    resize(342, 324);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    Form& f = *m_pForm;
    f.frame = new QFrame(this);
    f.frame->setObjectName(QStringLiteral("frame"));
    f.frame->setMinimumSize(174, 227);
    auto* box = new QVBoxLayout(f.frame);
    box->setContentsMargins(10, 10, 10, 10);
    box->setSpacing(0);
    auto* top = new QFrame(f.frame);
    top->setObjectName(QStringLiteral("frameTop"));
    auto* topBox = new QVBoxLayout(top);
    topBox->setContentsMargins(0, 0, 0, 0);
    topBox->setSpacing(0);
    f.labelpic = new QLabel(top);
    f.labelpic->setObjectName(QStringLiteral("labelpic"));
    f.label = new QLabel(top);
    f.label->setObjectName(QStringLiteral("label"));
    f.label->setMinimumHeight(30);
    f.label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    f.label->setTextFormat(Qt::PlainText);
    QFont bold(QStringLiteral("Microsoft YaHei"), 10);
    bold.setBold(true);
    f.label->setFont(bold);
    f.labelpicname = new QLabel(top);
    f.labelpicname->setObjectName(QStringLiteral("labelpicname"));
    f.labelpicname->setMinimumHeight(30);
    f.labelpicname->setTextFormat(Qt::PlainText);
    topBox->addWidget(f.labelpic);
    topBox->addWidget(f.label);
    topBox->addWidget(f.labelpicname);
    auto* bottom = new QFrame(f.frame);
    bottom->setObjectName(QStringLiteral("frameBottom"));
    bottom->setMinimumHeight(35);
    bottom->setMaximumHeight(50);
    auto* row = new QHBoxLayout(bottom);
    row->setSpacing(5);
    row->setContentsMargins(0, 6, 0, 0);
    row->addStretch();
    f.btnsave = new QPushButton(bottom);
    f.btnsave->setObjectName(QStringLiteral("btnsave"));
    f.btnsave->setToolTip(tr("Save"));
    f.btncopy = new QPushButton(bottom);
    f.btncopy->setObjectName(QStringLiteral("btncopy"));
    f.btncopy->setToolTip(tr("Copy"));
    row->addWidget(f.btnsave);
    row->addWidget(f.btncopy);
    box->addWidget(top);
    box->addWidget(bottom);
    outer->addWidget(f.frame);
    // connectSlotsByName runs while the buttons still carry the names "btnsave" and "btncopy", so
    // on_btnsave_clicked and on_btncopy_clicked get connected; the objects are renamed only
    // afterwards, and renaming first would leave the buttons without handlers.
    QMetaObject::connectSlotsByName(this);
    // The frame must carry this name before its style sheet is set, since UncheckedStyle selects
    // QFrame#FrameImageItem.
    f.frame->setObjectName(QStringLiteral("FrameImageItem"));
    f.btnsave->setObjectName(QStringLiteral("SnapSave"));
    f.btncopy->setObjectName(QStringLiteral("SnapCopy"));
    f.frame->setStyleSheet(UncheckedStyle());

    // Placed by move rather than in a layout, so the check box sits over the top-left of the
    // thumbnail.
    m_pCheck = new QCheckBox(this);
    m_pCheck->move(30, 30);
    m_pCheck->setStyleSheet(QStringLiteral("QCheckBox::indicator{subcontrol-position: left top}"));

    // A path that does not load gives a null image: the thumbnail stays empty and no JPEG copy is
    // written.
    const QImage picture(path);
    // The thumbnail is stretched to exactly 152 by 120 whatever the picture's aspect ratio.
    f.labelpic->setPixmap(QPixmap::fromImage(
        picture.scaled(152, 120, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
    m_strSrcPath = path;
    m_strCurFile = QDir::toNativeSeparators(path);
    // The JPEG copy sits beside the picture; a file name without a dot gets ".jpg" added
    // (cutting after a missing dot would write a stray file named "jpg").
    const QString fileName = QFileInfo(m_strCurFile).fileName();
    // Example: "D:\snap\cam1\a.bmp" gives "D:\snap\cam1\a.jpg"; the dot is looked for in the file
    // name only, so a dot in a folder name alone does not count.
    if (fileName.contains(QLatin1Char('.')))
        m_strJpegPath = m_strCurFile.left(m_strCurFile.lastIndexOf(QLatin1Char('.')) + 1) + QStringLiteral("jpg");
    else
        m_strJpegPath = m_strCurFile + QStringLiteral(".jpg");
    if (!picture.isNull()) {
        QImageWriter writer(m_strJpegPath, "JPEG");
        writer.setQuality(100);
        writer.write(picture);
    }
    const QString sep = QDir::separator();
    // Shown name: the text after the last separator with its last four characters dropped, so
    // "a.bmp" shows as "a".
    f.labelpicname->setText(m_strCurFile.mid(m_strCurFile.lastIndexOf(sep) + 1).chopped(4));
    // Strips the last two path parts and shows the name of what remains: "D:\snap\cam1\a.bmp"
    // becomes "D:\snap", shown as "snap"; the loop stops early on a path with fewer separators.
    QString folder = m_strCurFile;
    for (int i = 0; i < 2 && folder.contains(sep); ++i)
        folder = folder.left(folder.lastIndexOf(sep));
    f.label->setText(folder.mid(folder.lastIndexOf(sep) + 1));
    connect(m_pCheck, &QCheckBox::stateChanged, this, &ManualSnapItem::CheckedChanged);
}

ManualSnapItem::~ManualSnapItem()
{
    delete m_pForm;
}

// Format 1 makes the JPEG copy the file that is saved and copied; any other value makes it the
// original picture.
void ManualSnapItem::SetPicFormat(int format)
{
    m_nFormat = format;
    m_strCurFile = format == 1 ? m_strJpegPath : m_strSrcPath;
}

// Only stores the remarks; they reach a file in WriteMarks, on save or copy.
void ManualSnapItem::SetPicMarks(QString remarks)
{
    m_strMarks = remarks;
}

// Remarks go only into the JPEG copy and only when there are some; with the original selected, or
// no remarks, nothing is written.
void ManualSnapItem::WriteMarks()
{
    if (!m_strMarks.isEmpty() && m_nFormat == 1)
        CServiceManager::GetInstance()->SetImageMarks(m_strMarks.toLocal8Bit().toStdString(),
                                                      m_strCurFile.toLocal8Bit().toStdString());
}

// Fails, with a log entry, when the folder is missing or not a directory; otherwise writes the
// remarks into the current file and copies it into the folder under its own name, returning what
// the copy returns.
bool ManualSnapItem::SavePic(QString folder)
{
    const QFileInfo dir(folder);
    if (!dir.exists() || !dir.isDir()) {
        QV_LOG(4, QStringLiteral("File [%1] not exist").arg(folder));
        return false;
    }
    WriteMarks();
    const QString name = m_strCurFile.mid(m_strCurFile.lastIndexOf(QLatin1Char('/')) + 1);
    const QString target = dir.absoluteFilePath() + QDir::separator() + name;
    return QFile::copy(m_strCurFile, target);   // an existing file is not overwritten
}

// Removes the JPEG copy and the original from disk, each only if present; files already saved
// elsewhere by SavePic stay.
void ManualSnapItem::DeleteOriginalImage()
{
    if (QFile::exists(m_strJpegPath))
        QFile::remove(m_strJpegPath);
    if (QFile::exists(m_strSrcPath))
        QFile::remove(m_strSrcPath);
}

// Shows the checked state on the frame's border and forwards the state to the window, which uses
// it to clear "Select All".
void ManualSnapItem::CheckedChanged(int state)
{
    if (state == Qt::Checked)
        m_pForm->frame->setStyleSheet(QStringLiteral("QFrame#FrameImageItem{border: 1px solid #FF9933;}"));
    else
        m_pForm->frame->setStyleSheet(UncheckedStyle());
    emit Checked_Changed(state);
}

// A cancelled folder dialog returns an empty string and nothing is saved.
void ManualSnapItem::on_btnsave_clicked()
{
    const QString folder = UiSeam::GetExistingDirectory(this, tr("Save"), SnapshotFolder(), QFileDialog::ShowDirsOnly);
    if (!folder.isEmpty())
        SavePic(folder);
}

// Remarks are written first, so the image loaded from the current file for the clipboard already
// carries them.
void ManualSnapItem::on_btncopy_clicked()
{
    WriteMarks();
    QApplication::clipboard()->setImage(QImage(m_strCurFile));
}

// ---- the window -----------------------------------------------------------------------------

struct ManualSnap::Form
{
    QCheckBox* SelectAllcheckBox = nullptr;
    QPushButton* btnsaveselected = nullptr;
    QTableWidget* tableWidget = nullptr;
    QRadioButton* JPEGbutton = nullptr;
    QRadioButton* BMPbutton = nullptr;
    QFrame* framedown = nullptr;
    MulitLineEdit* remaksTextEdit = nullptr;
};

ManualSnap::ManualSnap(int format, QWidget* parent) : DialogEx(parent), m_pForm(new Form)
{
    resize(644, 700);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setWindowTitle(tr("Manual Snapshot"));
    Form& f = *m_pForm;
    auto* vbox = new QVBoxLayout(this);
    vbox->setContentsMargins(10, 25, 10, 10);

    auto* top = new QHBoxLayout;
    top->setSpacing(15);
    f.SelectAllcheckBox = new QCheckBox(tr("Select All"), this);
    f.SelectAllcheckBox->setObjectName(QStringLiteral("SelectAllcheckBox"));
    f.SelectAllcheckBox->setMinimumSize(90, 30);
    f.btnsaveselected = new QPushButton(tr("Save Selected"), this);
    f.btnsaveselected->setObjectName(QStringLiteral("btnsaveselected"));
    top->addWidget(f.SelectAllcheckBox);
    top->addWidget(f.btnsaveselected);
    top->addStretch();
    vbox->addLayout(top);

    f.tableWidget = new QTableWidget(this);
    f.tableWidget->setObjectName(QStringLiteral("tableWidget"));
    f.tableWidget->horizontalHeader()->hide();
    f.tableWidget->verticalHeader()->hide();
    f.tableWidget->setShowGrid(false);
    f.tableWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    f.tableWidget->setSelectionMode(QAbstractItemView::NoSelection);
    f.tableWidget->setFocusPolicy(Qt::NoFocus);
    f.tableWidget->setMouseTracking(true);
    f.tableWidget->setColumnCount(3);
    f.tableWidget->setRowCount(1);
    for (int c = 0; c < 3; ++c)
        f.tableWidget->setColumnWidth(c, 194);
    f.tableWidget->verticalHeader()->setDefaultSectionSize(247);
    vbox->addWidget(f.tableWidget);

    auto* fmt = new QHBoxLayout;
    fmt->setSpacing(20);
    fmt->setContentsMargins(0, 10, 0, 0);
    auto* label = new QLabel(tr("Save As"), this);
    label->setObjectName(QStringLiteral("label"));
    f.JPEGbutton = new QRadioButton(tr("JPEG"), this);
    f.JPEGbutton->setObjectName(QStringLiteral("JPEGbutton"));
    f.BMPbutton = new QRadioButton(tr("BMP"), this);
    f.BMPbutton->setObjectName(QStringLiteral("BMPbutton"));
    auto* radios = new QHBoxLayout;
    radios->setSpacing(30);
    radios->addWidget(f.JPEGbutton);
    radios->addWidget(f.BMPbutton);
    fmt->addWidget(label);
    fmt->addLayout(radios);
    fmt->addStretch();
    vbox->addLayout(fmt);

    f.framedown = new QFrame(this);
    f.framedown->setObjectName(QStringLiteral("framedown"));
    auto* marks = new QHBoxLayout(f.framedown);
    marks->setSpacing(20);
    marks->setContentsMargins(0, 0, 0, 15);
    auto* marksLeft = new QVBoxLayout;
    auto* label2 = new QLabel(tr("Remarks"), f.framedown);
    label2->setObjectName(QStringLiteral("label_2"));
    marksLeft->addWidget(label2);
    marksLeft->addStretch();
    f.remaksTextEdit = new MulitLineEdit(f.framedown);
    f.remaksTextEdit->setObjectName(QStringLiteral("remaksTextEdit"));
    f.remaksTextEdit->setFrameShape(QFrame::Box);
    f.remaksTextEdit->setMouseTracking(true);
    marks->addLayout(marksLeft);
    marks->addWidget(f.remaksTextEdit);
    vbox->addWidget(f.framedown);
    // As in the tile, this runs while the button is still named "btnsaveselected", connecting
    // on_btnsaveselected_clicked before the rename to "btnFirst".
    QMetaObject::connectSlotsByName(this);

    // Format 1 checks JPEG and 0 checks BMP; any other value leaves both unchecked, and pictures
    // then take the JPEG copy because OnGetSnapItem tests only the BMP button. The buttons are set
    // before their toggled signals are connected, so this does not call OnSetItemFormat.
    if (format == 1)
        f.JPEGbutton->setChecked(true);
    else if (format == 0)
        f.BMPbutton->setChecked(true);
    SetTitle(tr("Manual Snapshot"));
    SetResizable(false);
    f.btnsaveselected->setObjectName(QStringLiteral("btnFirst"));
    f.remaksTextEdit->SetLengthRange(250, 0);
    connect(f.SelectAllcheckBox, &QCheckBox::stateChanged, this, &ManualSnap::OnSetSelectAll);
    connect(f.JPEGbutton, &QRadioButton::toggled, this, &ManualSnap::OnSetItemFormat);
    connect(f.BMPbutton, &QRadioButton::toggled, this, &ManualSnap::OnSetItemFormat);
    connect(f.remaksTextEdit, &QTextEdit::textChanged, this, &ManualSnap::SetItemMarks);
    // Rejecting the window deletes every picture taken for it.
    connect(this, &QDialog::rejected, this, &ManualSnap::DeletePicture);
    // The remarks area starts hidden; remarks only ever reach the JPEG copy.
    f.framedown->hide();
}

ManualSnap::~ManualSnap()
{
    delete m_pForm;
}

// Asks for the pictures each time the window is shown, after the base class has shown it.
void ManualSnap::showEvent(QShowEvent* event)
{
    DialogEx::showEvent(event);
    emit start_Snap();
}

// Rewrites the caller's path in place to native separators. The first picture's folder is
// remembered for DeletePicture. The item is made without a parent and the table takes it over
// through setCellWidget.
void ManualSnap::OnGetSnapItem(QString& path)
{
    path = QDir::toNativeSeparators(path);
    if (m_strSnapFolder.isEmpty())
        m_strSnapFolder = path.left(path.lastIndexOf(QDir::separator()));
    auto* item = new ManualSnapItem(path, nullptr);
    item->SetPicFormat(m_pForm->BMPbutton->isChecked() ? 0 : 1);
    m_listItems.append(item);
    // m_nRowFill counts tiles in the current row; the fourth picture finds it at 3, so a second
    // row is added and the tile goes to row 1, column 0.
    if (m_nRowFill == 3) {
        ++m_nCurRow;
        m_pForm->tableWidget->setRowCount(m_nCurRow + 1);
        m_nRowFill = 0;
    }
    m_pForm->tableWidget->setCellWidget(m_nCurRow, m_nRowFill, item);
    ++m_nRowFill;
    connect(item, &ManualSnapItem::Checked_Changed, this, &ManualSnap::CheckSelectAll);
}

// The argument is ignored; the check box's own state is applied to every tile, and each tile's
// change comes back through CheckSelectAll.
void ManualSnap::OnSetSelectAll(int)
{
    const bool on = m_pForm->SelectAllcheckBox->isChecked();
    for (ManualSnapItem* item : m_listItems)
        item->CheckBox()->setChecked(on);
}

// Only an unchecked tile matters, and it clears "Select All"; checking the tiles one by one never
// sets "Select All" again.
void ManualSnap::CheckSelectAll(int state)
{
    if (state == Qt::Checked)
        return;
    // Clear "Select All" without clearing the other items.
    disconnect(m_pForm->SelectAllcheckBox, &QCheckBox::stateChanged, this, &ManualSnap::OnSetSelectAll);
    m_pForm->SelectAllcheckBox->setChecked(false);
    connect(m_pForm->SelectAllcheckBox, &QCheckBox::stateChanged, this, &ManualSnap::OnSetSelectAll);
}

// Saves every checked tile into the chosen folder; a tile whose copy fails is passed over without
// notice and the rest still go.
void ManualSnap::on_btnsaveselected_clicked()
{
    const QString folder = UiSeam::GetExistingDirectory(this, tr("Save"), SnapshotFolder(), QFileDialog::ShowDirsOnly);
    if (folder.isEmpty())
        return;
    for (ManualSnapItem* item : m_listItems)
        if (item->CheckBox()->isChecked())
            item->SavePic(folder);
}

// Connected to both radio buttons, so one switch calls it twice (one button off, one on). It reads
// the BMP button rather than the argument, so both calls apply the same format to every tile;
// choosing BMP also hides the remarks area.
void ManualSnap::OnSetItemFormat(bool)
{
    const bool bmp = m_pForm->BMPbutton->isChecked();
    for (ManualSnapItem* item : m_listItems) {
        if (bmp) {
            item->SetPicFormat(0);
            m_pForm->framedown->hide();
        } else {
            item->SetPicFormat(1);
        }
    }
}

// Each edit hands the whole text to every tile; nothing is written until a tile saves or copies.
void ManualSnap::SetItemMarks()
{
    const QString text = m_pForm->remaksTextEdit->toPlainText();
    for (ManualSnapItem* item : m_listItems)
        item->SetPicMarks(text);
}

// Deletes the original and JPEG copy of every tile, then removes the first picture's folder when
// it still exists.
void ManualSnap::DeletePicture()
{
    for (ManualSnapItem* item : m_listItems)
        item->DeleteOriginalImage();
    if (!m_strSnapFolder.isEmpty() && QFileInfo::exists(m_strSnapFolder))
        QDir().rmdir(m_strSnapFolder);   // only when it is empty
}

/*
 * Dialog that adds or edits a vehicle monitoring task. The constructor builds a grid for name,
 * plate, time range, cause, photo and remarks, and fills the province and cause lists from the
 * service. For an existing task it loads the stored record through ShowTask. Choosing a photo
 * reads the file within a size limit and puts a preview label in place of the add tile. OK checks
 * the fields, builds a CVehicleTaskInfo from them plus the stored id, status and photo bytes, then
 * adds or modifies the task through the service and closes.
 */
#include "vehicle_configdlg.h"
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "custom_datetimeedit.h"
#include "custom_edit.h"
#include "map_picadd.h"
#include "pop_info.h"
#include "pop_msg.h"
#include "txt_errcode.h"
#include "uiseam.h"
#include "vehicle_clickedlabel.h"
#include "vehicle_form.h"
#include "vehicle_pictures.h"
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The photo limit is 2 MiB (2 × 1024 × 1024 bytes), the same figure the add tile's hint shows.
constexpr qint64 kMaxPhotoBytes = 2097152;
// Cause value stored when the chosen cause lies outside 0..4.
constexpr int kCauseNone = 65535;
constexpr int kPreviewWidth = 160;
constexpr int kErrIo = 6;
constexpr int kErrTooLarge = 2097;
constexpr int kErrNoImage = 5028;
const char* const kTimeFormat = "yyyy-MM-dd hh:mm:ss";

void Fail(const QString& text)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, text));
}

QString ErrText(int code)
{
    return TxtErrCode::GetInstance()->GetText(code);
}

// A small 16 px button that takes no focus, placed in column 0 of each of the first four rows.
QPushButton* Star(QWidget* parent, const char* name)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setMaximumSize(16, 16);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}
} // namespace

VehicleConfigDlg::VehicleConfigDlg(int taskId, QWidget* parent) : DialogEx(parent)
{
    setObjectName(QStringLiteral("VehicleConfigDlg"));
    resize(740, 584);

    auto* vbox = new QVBoxLayout(this);
    vbox->setContentsMargins(0, 30, 0, 0);
    m_grid = new QGridLayout;
    m_grid->setContentsMargins(30, 20, 30, 10);
    m_grid->setVerticalSpacing(12);
    QPushButton* stars[4] = {Star(this, "pushButton"), Star(this, "pushButton_2"), Star(this, "pushButton_3"),
                             Star(this, "pushButton_4")};
    const QString labels[] = {tr("Task Name"), tr("Plate No."), tr("Start and End Time"), tr("Cause")};
    // Rows 0 to 3 hold a star in column 0 and a caption in column 1. Their edits go in column 3,
    // and column 2 is a fixed 20 px gap.
    for (int row = 0; row < 4; ++row) {
        m_grid->addWidget(stars[row], row, 0);
        auto* l = new QLabel(labels[row], this);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_grid->addWidget(l, row, 1);
    }
    m_grid->addItem(new QSpacerItem(20, 10, QSizePolicy::Fixed, QSizePolicy::Minimum), 0, 2);

    oNameEdit = new CustomEdit(this);
    oNameEdit->setObjectName(QStringLiteral("oNameEdit"));
    m_grid->addWidget(oNameEdit, 0, 3);

    auto* plateRow = new QHBoxLayout;
    plateRow->setSpacing(2);
    PlateNumBox = new QComboBox(this);
    PlateNumBox->setObjectName(QStringLiteral("PlateNumBox"));
    PlateNumBox->setMinimumWidth(60);
    PlateNumBox->setView(new QListView(PlateNumBox));
    PlateNumEdit = new QLineEdit(this);
    PlateNumEdit->setObjectName(QStringLiteral("PlateNumEdit"));
    plateRow->addWidget(PlateNumBox);
    plateRow->addWidget(PlateNumEdit, 1);
    m_grid->addLayout(plateRow, 1, 3);

    auto* timeRow = new QHBoxLayout;
    dateTimeEdit_start = new CustomDateTimeEdit(this);
    dateTimeEdit_start->setObjectName(QStringLiteral("dateTimeEdit_start"));
    auto* between = new QLabel(QStringLiteral("~"), this);
    dateTimeEdit_end = new CustomDateTimeEdit(this);
    dateTimeEdit_end->setObjectName(QStringLiteral("dateTimeEdit_end"));
    timeRow->addWidget(dateTimeEdit_start, 1);
    timeRow->addWidget(between);
    timeRow->addWidget(dateTimeEdit_end, 1);
    m_grid->addLayout(timeRow, 2, 3);

    reasonBox = new QComboBox(this);
    reasonBox->setObjectName(QStringLiteral("reasonBox"));
    reasonBox->setView(new QListView(reasonBox));
    m_grid->addWidget(reasonBox, 3, 3);

    auto* photoCaption = new QLabel(tr("Vehicle Photo"), this);
    photoCaption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Photo is row 4 and remarks row 6; row 6 and column 3 take the spare space when the dialog
    // grows.
    m_grid->addWidget(photoCaption, 4, 1, Qt::AlignTop);
    picAdd = new MapPicAdd(this);
    picAdd->setObjectName(QStringLiteral("picAdd"));
    picAdd->setFixedSize(175, 144);
    m_grid->addWidget(picAdd, 4, 3, Qt::AlignLeft | Qt::AlignTop);

    auto* remarksCaption = new QLabel(tr("Remarks"), this);
    remarksCaption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_grid->addWidget(remarksCaption, 6, 1, Qt::AlignTop);
    discript_textEdit = new QPlainTextEdit(this);
    discript_textEdit->setObjectName(QStringLiteral("discript_textEdit"));
    m_grid->addWidget(discript_textEdit, 6, 3);
    m_grid->setColumnStretch(3, 1);
    m_grid->setRowStretch(6, 1);
    vbox->addLayout(m_grid, 1);

    frameOkCancel = new QFrame(this);
    frameOkCancel->setObjectName(QStringLiteral("frameOkCancel"));
    auto* buttons = new QHBoxLayout(frameOkCancel);
    buttons->addStretch(1);
    btnOK = new QPushButton(tr("OK"), frameOkCancel);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(tr("Cancel"), frameOkCancel);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    vbox->addWidget(frameOkCancel);
    connect(btnOK, &QPushButton::clicked, this, &VehicleConfigDlg::on_btnOK_clicked);
    connect(btnCancel, &QPushButton::clicked, this, &VehicleConfigDlg::on_btnCancel_clicked);

    CServiceManager* svc = CServiceManager::GetInstance();
    std::list<std::string> provinces;
    // A failed province lookup shows its error, but the dialog still opens with whatever the list
    // holds.
    if (const int r = svc->VehicleGetPlateProvince(provinces))
        Fail(ErrText(r));
    for (const std::string& p : provinces)
        PlateNumBox->addItem(QString::fromStdString(p));
    // Each cause item stores its code 0..4 as item data, so a combo index equals its code;
    // ShowTask and on_btnOK_clicked both rely on that.
    for (int code = 0; code <= 4; ++code)
        reasonBox->addItem(VehicleForm::GetCauseText(code), code);

    // Hidden until a photo is shown; only ShowPreview places it in the grid.
    photoLabel = new ClickedLabel(this);
    photoLabel->setObjectName(QStringLiteral("photoLabel"));
    photoLabel->setMinimumWidth(kPreviewWidth);
    photoLabel->setMaximumWidth(kPreviewWidth);
    photoLabel->hide();
    // Replaces the object names given above, so anything that looks these widgets up by name finds
    // only the later names.
    for (QPushButton* s : stars)
        s->setObjectName(QStringLiteral("Star"));
    frameOkCancel->setObjectName(QStringLiteral("PanelBackgroud2_4"));
    between->setObjectName(QStringLiteral("BetweenTime"));
    btnOK->setObjectName(QStringLiteral("btnOk"));

    for (CustomDateTimeEdit* edit : {dateTimeEdit_start, dateTimeEdit_end}) {
        edit->SetPopupAbove(false);
        edit->SetCalendarMode(2);
        edit->SetTimeFormat(0);
        edit->setDisplayFormat(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
        edit->setCalendarPopup(true);
        edit->setObjectName(QStringLiteral("CustomPopDateTimeEdit"));
    }

    oNameEdit->SetRule(EDIT_RULE_ANY, 20, 1);
    this->taskId = taskId;
    // Status for a new task; ShowTask overwrites it with the stored status so that an edit keeps
    // it.
    taskStatus = 1;
    PlateNumEdit->setMaxLength(7);
    // The part after the prefix must be an uppercase letter followed by up to six uppercase
    // letters or digits, such as "A12345"; lowercase is refused.
    PlateNumEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[A-Z][0-9A-Z]{0,6}$")), PlateNumEdit));

    // New tasks default to today from 00:00:00 to 23:59:59.
    const QDate today = QDate::currentDate();
    dateTimeEdit_start->setDateTime(QDateTime(today, QTime(0, 0, 0)));
    dateTimeEdit_end->setDateTime(QDateTime(today, QTime(23, 59, 59)));
    // Selects the first province when there is one; index -1 leaves no selection, which makes the
    // prefix empty.
    PlateNumBox->setCurrentIndex(PlateNumBox->count() > 0 ? 0 : -1);
    PlateNumEdit->clear();
    reasonBox->setCurrentIndex(0);
    discript_textEdit->clear();
    photoLabel->clear();
    picAdd->SetText(tr("Image size up to 2M."));

    // Both the add tile and the preview label open the file chooser, so clicking a shown photo
    // replaces it.
    connect(picAdd, &MapPicAdd::pressAddPic, this, &VehicleConfigDlg::on_picBrower_clicked);
    connect(photoLabel, &ClickedLabel::Clicked, this, &VehicleConfigDlg::on_picBrower_clicked);
    picAdd->show();

    // taskId -1 means a new task; any other id is read from the service.
    if (taskId == -1) {
        isAdd = true;
        setWindowTitle(tr("Add Monitoring Task"));
    } else {
        isAdd = false;
        CVehicleTaskInfo task;
        const int r = svc->VehicleGetTaskInfo(taskId, task);
        if (r != 0) {
            // Saving a record that was never read would overwrite the stored task with defaults.
            Fail(ErrText(r));
            btnOK->setEnabled(false);
        }
        // Runs even after a failed read and then fills the form from a default-built task.
        ShowTask(task);
        setWindowTitle(tr("Edit Monitoring Task"));
    }
}

VehicleConfigDlg::~VehicleConfigDlg() = default;

void VehicleConfigDlg::ShowTask(const CVehicleTaskInfo& task)
{
    oNameEdit->setText(QString::fromStdString(task.strTaskName));
    const QString format = QString::fromLatin1(kTimeFormat);
    // Times pass through the local time string and back with the same format, so the edits show
    // local time.
    dateTimeEdit_start->setDateTime(
        QDateTime::fromString(QString::fromStdString(CCommonUtil::GetLocalTimeString(task.nStartTime)), format));
    dateTimeEdit_end->setDateTime(
        QDateTime::fromString(QString::fromStdString(CCommonUtil::GetLocalTimeString(task.nEndTime)), format));
    discript_textEdit->setPlainText(QString::fromStdString(task.strRemarks));
    // The index equals the cause code for 0..4; any other code clears the selection, and OK then
    // asks for a cause.
    reasonBox->setCurrentIndex(task.nCause >= 0 && task.nCause <= 4 ? task.nCause : -1);

    const QString plate = QString::fromStdString(task.strPlateNo);
    if (!plate.isEmpty()) {
        // The prefix is one character of the province list (a surrogate pair counts as one).
        const int prefixLen = plate.at(0).isHighSurrogate() && plate.size() > 1 ? 2 : 1;
        // A prefix missing from the list leaves the current province selected, while the rest of
        // the plate is still shown.
        const int index = PlateNumBox->findText(plate.left(prefixLen), Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index >= 0)
            PlateNumBox->setCurrentIndex(index);
        // Keeps at most 7 characters, the edit's limit, so a one-character prefix followed by 8
        // characters loses the last one.
        PlateNumEdit->setText(plate.mid(prefixLen).left(7));
    }

    if (!task.baPicData.isEmpty()) {
        // The stored bytes are kept even when they do not decode, so saving without choosing a
        // photo writes them back unchanged.
        photoData = task.baPicData;
        QImage image;
        // Bytes that do not decode are kept as they are; the tile stays.
        if (image.loadFromData(task.baPicData) && image.width() > 0)
            ShowPreview(image);
    } else {
        photoLabel->clear();
    }
    taskStatus = task.nStatus;
}

void VehicleConfigDlg::ShowPreview(const QImage& image)
{
    // Scales the image to 160 px wide and draws a frame on the copy before it becomes the label's
    // pixmap.
    QImage preview = VehiclePictures::ScaleToWidth(image, kPreviewWidth);
    VehiclePictures::DrawFrame(preview);
    photoLabel->setPixmap(QPixmap::fromImage(preview));
    // The label takes the add tile's cell (row 4, column 3) and the tile is hidden, so the two are
    // never shown together.
    m_grid->addWidget(photoLabel, 4, 3, Qt::AlignLeft | Qt::AlignTop);
    photoLabel->show();
    picAdd->hide();
}

int VehicleConfigDlg::ReadPhotoFile(const QString& path, qint64 maxBytes, QByteArray& data)
{
    // Converted to the file-system encoding for the POSIX calls; an empty result counts as an I/O
    // failure.
    const QByteArray native = QFile::encodeName(path);
    struct stat st;
    // Only regular files pass; directories, devices and missing paths return kErrIo.
    if (native.isEmpty() || ::stat(native.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return kErrIo;
    // Opened without blocking and checked again: the path may have changed meanwhile.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return kErrIo;
    int ret = 0;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ret = kErrIo;
    } else if (st.st_size > maxBytes) {
        ret = kErrTooLarge;
    } else {
        QByteArray buf;
        // Reads up to one byte past the limit so that a file that grew after fstat is still
        // caught: reading 2097153 bytes means too large.
        buf.resize(int(maxBytes + 1));
        qint64 got = 0;
        // Loops because read may return fewer bytes than asked, and 0 means end of file.
        while (got < maxBytes + 1) {
            const ssize_t n = ::read(fd, buf.data() + got, size_t(maxBytes + 1 - got));
            if (n < 0) {
                ret = kErrIo;
                break;
            }
            if (n == 0)
                break;
            got += n;
        }
        if (ret == 0 && got > maxBytes)
            ret = kErrTooLarge;
        if (ret == 0) {
            // Trims the buffer to the bytes read; data is left untouched on any error.
            buf.resize(int(got));
            data = buf;
        }
    }
    ::close(fd);
    // Returns 0, kErrIo or kErrTooLarge.
    return ret;
}

void VehicleConfigDlg::on_picBrower_clicked()
{
    const QString path = UiSeam::GetOpenFileName(this, tr("Choose Vehicle Photo"), QString(),
                                                 QStringLiteral("config picture file(*.jpg *.png *.bmp)"));
    // A cancelled chooser changes nothing.
    if (path.isEmpty())
        return;
    QByteArray bytes;
    const int r = ReadPhotoFile(path, kMaxPhotoBytes, bytes);
    // Oversize files get their own message; other read failures return and keep the current photo.
    if (r == kErrTooLarge) {
        Fail(tr("Oversize file. Please use image under 2 M."));
        return;
    }
    if (r != 0)
        return;
    QImage image;
    if (!image.loadFromData(bytes) || image.width() <= 0) {
        // Taking it would drop the photo the task has.
        Fail(ErrText(kErrNoImage));
        return;
    }
    photoData = bytes;
    ShowPreview(image);
}

void VehicleConfigDlg::on_btnOK_clicked()
{
    // Checks run in form order and stop at the first failure, which shows as a pop-up while the
    // dialog stays open.
    if (oNameEdit->text().isEmpty()) {
        Fail(tr("Please enter the task name."));
        return;
    }
    if (PlateNumEdit->text().isEmpty()) {
        Fail(tr("Please enter the plate number."));
        return;
    }
    if (reasonBox->currentIndex() < 0) {
        Fail(tr("Please select a cause."));
        return;
    }
    // Equal times are refused as well, because the end must be strictly later than the start.
    if (dateTimeEdit_start->dateTime() >= dateTimeEdit_end->dateTime()) {
        Fail(tr("The start time should be earlier than the end time."));
        return;
    }
    CVehicleTaskInfo task;
    task.nTaskId = taskId;
    task.nStatus = taskStatus;
    // Times are stored as seconds since the epoch, cast to int.
    task.nStartTime = int(dateTimeEdit_start->dateTime().toSecsSinceEpoch());
    task.nEndTime = int(dateTimeEdit_end->dateTime().toSecsSinceEpoch());
    task.strTaskName = oNameEdit->text().toStdString();
    task.strRemarks = discript_textEdit->toPlainText().toStdString();
    const int cause = reasonBox->currentData().toInt();
    // Falls back to kCauseNone for item data outside 0..4.
    task.nCause = cause >= 0 && cause <= 4 ? cause : kCauseNone;
    // The plate is the province prefix followed by the edit's text: prefix P and "A12345" give
    // "PA12345".
    task.strPlateNo = (PlateNumBox->currentText() + PlateNumEdit->text()).toStdString();
    // Holds the photo loaded by ShowTask or chosen since, and is empty when there is neither.
    task.baPicData = photoData;

    CServiceManager* svc = CServiceManager::GetInstance();
    // Adds when the dialog was opened with -1 and otherwise modifies the task with that id. A
    // failure keeps the dialog open and shows the service's error.
    const int r = isAdd ? svc->VehicleAddTaskInfo(task) : svc->VehicleModifyTaskInfo(task);
    if (r != 0) {
        Fail(ErrText(r));
        return;
    }
    accept();
}

void VehicleConfigDlg::on_btnCancel_clicked()
{
    reject();
}

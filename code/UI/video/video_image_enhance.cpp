/*
 * Edits the brightness, saturation, contrast and sharpness of one channel through four 0 to 255
 * sliders, each paired with a line edit. The dialog reads the channel's values from the service
 * manager when it is built. A released slider, a finished edit or Enter copies all four values
 * into m_oInfo and queues a copy on a one-thread pool for SetImageEnhanceInfo. Reset sets all four
 * to 128 and applies once.
 */
#include "video_image_enhance.h"
#include "CServiceManager.h"
#include "video_image_slider.h"
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QThreadPool>
#include <QVBoxLayout>

// The object names given here drive connectSlotsByName at the end, which wires btndefaultvalue and
// btnClose to their on_..._clicked slots.
void Ui_ImageEnhance::setupUi(QDialog* dialog)
{
    dialog->setObjectName(QStringLiteral("ImageEnhance"));
    dialog->resize(400, 323);
    dialog->setWindowTitle(QCoreApplication::translate("ImageEnhance", "Video Settings"));
    auto* outer = new QVBoxLayout(dialog);
    outer->setContentsMargins(0, 30, 0, 0);
    outer->setSpacing(0);
    auto* body = new QWidget(dialog);
    auto* grid = new QGridLayout(body);
    grid->setContentsMargins(20, 16, 20, 16);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(14);
    outer->addWidget(body, 1);

    // Creates one label, slider and edit in grid row r and stores them through the referenced
    // member pointers.
    const auto row = [&](int r, QLabel*& label, const char* labelName, const char* text, ImageSlider*& slider,
                         const char* sliderName, QLineEdit*& edit, const char* editName) {
        label = new QLabel(QCoreApplication::translate("ImageEnhance", text), body);
        label->setObjectName(QLatin1String(labelName));
        slider = new ImageSlider(Qt::Horizontal, body);
        slider->setObjectName(QLatin1String(sliderName));
        slider->setRange(0, 255);
        edit = new QLineEdit(body);
        edit->setObjectName(QLatin1String(editName));
        edit->setMaximumWidth(40);
        grid->addWidget(label, r, 0);
        grid->addWidget(slider, r, 1);
        grid->addWidget(edit, r, 2);
    };
    // QT_TRANSLATE_NOOP only marks the text for extraction; the lambda translates it when it
    // creates the label.
    row(0, Brightness, "Brightness", QT_TRANSLATE_NOOP("ImageEnhance", "Brightness"),
        BrightnessSlider, "BrightnessSlider", Brightness_value, "Brightness_value");
    row(1, Saturation_2, "Saturation_2", QT_TRANSLATE_NOOP("ImageEnhance", "Saturation"),
        SaturationSlider, "SaturationSlider", Saturation_value, "Saturation_value");
    row(2, Contrast, "Contrast", QT_TRANSLATE_NOOP("ImageEnhance", "Contrast"),
        ContrastSlider, "ContrastSlider", Contrast_value, "Contrast_value");
    row(3, Sharpness, "Sharpness", QT_TRANSLATE_NOOP("ImageEnhance", "Sharpness"),
        SharpnessSlider, "SharpnessSlider", Sharpness_value, "Sharpness_value");

    downframe = new QFrame(dialog);
    downframe->setObjectName(QStringLiteral("downframe"));
    auto* buttons = new QHBoxLayout(downframe);
    buttons->setContentsMargins(12, 8, 12, 8);
    buttons->addStretch(1);
    btndefaultvalue = new QPushButton(QCoreApplication::translate("ImageEnhance", "Reset"), downframe);
    btndefaultvalue->setObjectName(QStringLiteral("btndefaultvalue"));
    btnClose = new QPushButton(QCoreApplication::translate("ImageEnhance", "Close"), downframe);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    buttons->addWidget(btndefaultvalue);
    buttons->addWidget(btnClose);
    outer->addWidget(downframe);
    QMetaObject::connectSlotsByName(dialog);
}

ImageEnhance::ImageEnhance(CHN_ID chn, QWidget* parent) : DialogEx(parent), ui(new Ui_ImageEnhance), m_lChnId(chn)
{
    ui->setupUi(this);
    // These renames select style-sheet looks. They come after the auto-connection in setupUi,
    // which already used the original names.
    ui->downframe->setObjectName(QStringLiteral("PanelBackgroud2_4"));
    ui->btnClose->setObjectName(QStringLiteral("btnCancel"));
    for (ImageSlider* s : {ui->BrightnessSlider, ui->SaturationSlider, ui->ContrastSlider, ui->SharpnessSlider})
        s->setObjectName(QStringLiteral("sliderPublic"));
    ui->btndefaultvalue->setObjectName(QStringLiteral("btnFirst"));

    // The sliders are filled before ConnectControls runs, so opening the dialog applies nothing;
    // ShowValues copies the same values into the edits.
    CServiceManager::GetInstance()->GetImageEnhanceInfo(m_lChnId, m_oInfo);
    ui->BrightnessSlider->setValue(m_oInfo.brightness);
    ui->SaturationSlider->setValue(m_oInfo.saturation);
    ui->ContrastSlider->setValue(m_oInfo.contrast);
    ui->SharpnessSlider->setValue(m_oInfo.sharpness);
    ShowValues();

    for (QLineEdit* e : {ui->Brightness_value, ui->Saturation_value, ui->Contrast_value, ui->Sharpness_value}) {
        // The validator matches the slider range, and the event filter sends Enter to eventFilter.
        e->setValidator(new QIntValidator(0, 255, this));
        e->installEventFilter(this);
    }
    for (ImageSlider* s : {ui->BrightnessSlider, ui->SaturationSlider, ui->ContrastSlider, ui->SharpnessSlider}) {
        // Without tracking, valueChanged fires on release rather than at every drag position, so
        // one drag queues one apply. NoFocus keeps arrow keys from moving the sliders.
        s->setTracking(false);
        s->setFocusPolicy(Qt::NoFocus);
    }
    ConnectControls();
    SetToolTip();
}

ImageEnhance::~ImageEnhance()
{
    delete ui;
}

QThreadPool* ImageEnhance::ApplyPool()
{
    // A single thread runs the service calls one at a time in the order they were queued, so an
    // earlier setting never lands after a later one. The pool lives as long as the application
    // object.
    static QThreadPool* pool = []() {
        auto* p = new QThreadPool(QCoreApplication::instance());
        p->setMaxThreadCount(1);
        return p;
    }();
    return pool;
}

void ImageEnhance::ApplyImageEnhance(CHN_ID& chn, CImageEnhanceInfo& info)
{
    CServiceManager::GetInstance()->SetImageEnhanceInfo(chn, info);
}

void ImageEnhance::ConnectControls()
{
    for (QLineEdit* e : {ui->Brightness_value, ui->Saturation_value, ui->Contrast_value, ui->Sharpness_value})
        connect(e, &QLineEdit::editingFinished, this, &ImageEnhance::SetImageValue);
    for (ImageSlider* s : {ui->BrightnessSlider, ui->SaturationSlider, ui->ContrastSlider, ui->SharpnessSlider})
        connect(s, &QSlider::valueChanged, this, &ImageEnhance::SetImageEnhanceInfo);
}

void ImageEnhance::DisconnectControls()
{
    for (QLineEdit* e : {ui->Brightness_value, ui->Saturation_value, ui->Contrast_value, ui->Sharpness_value})
        disconnect(e, &QLineEdit::editingFinished, this, &ImageEnhance::SetImageValue);
    for (ImageSlider* s : {ui->BrightnessSlider, ui->SaturationSlider, ui->ContrastSlider, ui->SharpnessSlider})
        disconnect(s, &QSlider::valueChanged, this, &ImageEnhance::SetImageEnhanceInfo);
}

void ImageEnhance::ShowValues()
{
    ui->Brightness_value->setText(QString::number(m_oInfo.brightness));
    ui->Saturation_value->setText(QString::number(m_oInfo.saturation));
    ui->Contrast_value->setText(QString::number(m_oInfo.contrast));
    ui->Sharpness_value->setText(QString::number(m_oInfo.sharpness));
}

void ImageEnhance::StartApply()
{
    // The task gets copies, so it reads nothing from the dialog, which may already be closed when
    // the task runs.
    CHN_ID chn = m_lChnId;
    CImageEnhanceInfo info = m_oInfo;
    ApplyPool()->start([chn, info]() mutable { ApplyImageEnhance(chn, info); });
}

void ImageEnhance::SetToolTip()
{
    for (ImageSlider* s : {ui->BrightnessSlider, ui->SaturationSlider, ui->ContrastSlider, ui->SharpnessSlider})
        s->setToolTip(QString::number(s->value()));
}

void ImageEnhance::SetImageEnhanceInfo()
{
    // Reads all four sliders, so every apply carries the full set, not only the value that moved.
    SetToolTip();
    m_oInfo.brightness = ui->BrightnessSlider->value();
    m_oInfo.saturation = ui->SaturationSlider->value();
    m_oInfo.contrast = ui->ContrastSlider->value();
    m_oInfo.sharpness = ui->SharpnessSlider->value();
    ShowValues();
    StartApply();
}

// All four fields are read before any slider moves: a moved slider writes its values back into
// the fields, which would drop what was typed in a field not yet read. An emptied field keeps
// its slider's value.
void ImageEnhance::SetImageValue()
{
    const QList<QPair<ImageSlider*, QLineEdit*>> rows = {{ui->BrightnessSlider, ui->Brightness_value},
                                                         {ui->SaturationSlider, ui->Saturation_value},
                                                         {ui->ContrastSlider, ui->Contrast_value},
                                                         {ui->SharpnessSlider, ui->Sharpness_value}};
    QVector<int> typed;
    for (const auto& row : rows) {
        bool number = false;
        const int value = row.second->text().toInt(&number);
        typed.append(number ? value : row.first->value());
    }
    for (int i = 0; i < rows.size(); ++i) {
        // Blocked signals keep each setValue from queuing its own apply; SetImageEnhanceInfo below
        // applies once for all four.
        const QSignalBlocker quiet(rows.at(i).first);
        rows.at(i).first->setValue(typed.at(i));
    }
    SetImageEnhanceInfo();
}

void ImageEnhance::ClearFocus()
{
    for (QLineEdit* e : {ui->Brightness_value, ui->Saturation_value, ui->Contrast_value, ui->Sharpness_value})
        e->clearFocus();
}

bool ImageEnhance::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            SetImageValue();
            ClearFocus();
            // Returning true swallows Enter, so the edit never receives it.
            return true;
        }
    }
    return DialogEx::eventFilter(watched, event);
}

void ImageEnhance::on_btndefaultvalue_clicked()
{
    // setValue emits valueChanged even with tracking off, so the slots are disconnected first;
    // otherwise the four calls would queue four applies.
    DisconnectControls();
    for (ImageSlider* s : {ui->BrightnessSlider, ui->SaturationSlider, ui->ContrastSlider, ui->SharpnessSlider})
        s->setValue(128);
    m_oInfo.brightness = m_oInfo.contrast = m_oInfo.saturation = m_oInfo.sharpness = 128;
    ShowValues();
    StartApply();
    ConnectControls();
    SetToolTip();
}

void ImageEnhance::on_btnClose_clicked()
{
    // Applies that are already queued still run after the dialog closes.
    reject();
}

/*
 * Builds the right panel of the playback page by hand into a PlaybackRightPanelUi struct of widget
 * pointers, then wires the header buttons, the tag edit and delete buttons, the search box and the
 * child views' signals. The four sections (recordings, tags, locked recordings, pictures) are
 * stacked in verticalLayout_7. Each header button folds its section by hiding the content under it
 * and dropping the section's stretch to 0. SetPlaybackType chooses which section is shown and
 * resets the search box and both seconds fields. Tag actions leave as the panel's own signals:
 * renames and deletions as modify_del_tag, and tag playback as play_tagtime with the Start Before
 * seconds.
 */
#include "playback_right_panel.h"
#include "custom_edit.h"
#include "playback_custom_tag.h"
#include "playback_fileview.h"
#include "playback_lockfile.h"
#include "playback_picture_view.h"
#include "playback_tagview.h"
#include "searchline_edit.h"
#include "uiseam.h"
#include <QButtonGroup>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
// A column with no spacing or margins, used for each section frame.
QVBoxLayout* tightColumn(QWidget* w)
{
    auto* l = new QVBoxLayout(w);
    l->setSpacing(0);
    l->setContentsMargins(0, 0, 0, 0);
    return l;
}

// The header button is checkable so its toggled signal can fold the section. BuildForm later
// replaces this object name with the shared style name.
QPushButton* sectionButton(const QString& text, QWidget* parent, const char* name)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFixedHeight(36);
    b->setCheckable(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}
} // namespace

PlaybackRightPanel::PlaybackRightPanel(QWidget* parent) : QWidget(parent)
{
    // The struct must exist before BuildForm fills it. The widgets it points to are children of
    // this panel, so the destructor deletes only the struct.
    ui = new PlaybackRightPanelUi;
    BuildForm();
    // These public pointers alias widgets held in ui.
    m_pFileView = ui->oPlayback_FileView;
    m_pTagView = ui->tag_listView;
    m_pLockFile = ui->oPlaybackLockFile;
    m_pPicView = ui->oPlayback_PicView;

    ui->framePicView->setFrameShape(QFrame::NoFrame);
    m_pBtnGroup = new QButtonGroup(this);
    // With an exclusive group, checking one header button unchecks the one checked before, and
    // that button's toggled(false) folds its section.
    m_pBtnGroup->setExclusive(true);
    for (QPushButton* b : {ui->btnRecordFile, ui->btnTagList, ui->btnLockFile, ui->btnRecordPic}) {
        b->setCheckable(true);
        m_pBtnGroup->addButton(b);
    }

    for (CustomEdit* e : {ui->lineEdit_Advance, ui->lineEdit_Delay}) {
        // Both seconds fields get the same range and start at 30.
        e->SetNumRange(600, 5);
        e->setText(QStringLiteral("30"));
    }

    connect(ui->btnRecordFile, &QPushButton::toggled, this, &PlaybackRightPanel::OnBtnRecFileClicked);
    connect(ui->btnTagList, &QPushButton::toggled, this, &PlaybackRightPanel::OnBtnRecTagClicked);
    connect(ui->btnLockFile, &QPushButton::toggled, this, &PlaybackRightPanel::OnBtnRecLockClicked);
    connect(m_pTagView, &PlaybackTagView::playRecTag, this, &PlaybackRightPanel::OnPlayRecordTag);
    connect(m_pTagView, &PlaybackTagView::clear_search, this, &PlaybackRightPanel::OnClearSearch);
    connect(ui->btn_tagModify, &QPushButton::clicked, this, &PlaybackRightPanel::OnBtnTagModify);
    connect(ui->btn_tagDel, &QPushButton::clicked, this, &PlaybackRightPanel::OnBtnTagDel);
    connect(ui->lineSearchEdit, &SearchLineEdit::input_changed, m_pTagView, &PlaybackTagView::OnFilter);
    connect(m_pLockFile, &PlaybackLockFile::show_lock, this, &PlaybackRightPanel::show_lock);
    connect(m_pLockFile, &PlaybackLockFile::unlock_record, this, &PlaybackRightPanel::unlock_record);
    // The play requests of the file view and of the locked list both leave through the panel's
    // playRecord signal.
    connect(m_pFileView, &PlaybackFileView::playRecord, this, &PlaybackRightPanel::playRecord);
    connect(m_pLockFile, &PlaybackLockFile::playRecord, this, &PlaybackRightPanel::playRecord);

    ui->lineSearchEdit->setText(QWidget::tr("Enter Keywords"));
    // The panel starts in type 0, which hides the tag and lock contents.
    SetPlaybackType(0);
    ui->frameFileView->setFrameShape(QFrame::NoFrame);
}

PlaybackRightPanel::~PlaybackRightPanel()
{
    delete ui;
}

void PlaybackRightPanel::BuildForm()
{
    setObjectName(QStringLiteral("PlaybackRightPanel"));
    resize(326, 700);
    setWindowTitle(QString());
    auto* verticalLayout_5 = tightColumn(this);
    ui->frame = new QFrame(this);
    verticalLayout_5->addWidget(ui->frame);
    auto* verticalLayout_7 = tightColumn(ui->frame);
    // Kept in ui so the toggle slots can change section stretch factors.
    ui->verticalLayout_7 = verticalLayout_7;

    ui->frameFileView = new QFrame(ui->frame);
    auto* verticalLayout = tightColumn(ui->frameFileView);
    ui->btnRecordFile = sectionButton(tr("Recordings"), ui->frameFileView, "btnRecordFile");
    ui->oPlayback_FileView = new PlaybackFileView(ui->frameFileView);
    ui->oPlayback_FileView->setObjectName(QStringLiteral("oPlayback_FileView"));
    verticalLayout->addWidget(ui->btnRecordFile);
    // Stretch 1 lets the list take the height under its header.
    verticalLayout->addWidget(ui->oPlayback_FileView, 1);
    verticalLayout_7->addWidget(ui->frameFileView, 1);

    ui->frameTagView = new QFrame(ui->frame);
    ui->frameTagView->setFrameShape(QFrame::StyledPanel);
    auto* verticalLayout_3 = tightColumn(ui->frameTagView);
    ui->btnTagList = sectionButton(tr("Tags"), ui->frameTagView, "btnTagList");
    verticalLayout_3->addWidget(ui->btnTagList);
    ui->frame_tag = new QFrame(ui->frameTagView);
    ui->frame_tag->setFixedHeight(36);
    auto* horizontalLayout = new QHBoxLayout(ui->frame_tag);
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    ui->btn_tagModify = new QPushButton(ui->frame_tag);
    ui->btn_tagDel = new QPushButton(ui->frame_tag);
    horizontalLayout->addWidget(ui->btn_tagModify);
    horizontalLayout->addWidget(ui->btn_tagDel);
    // The spacer pushes the edit and delete buttons to the left.
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout_3->addWidget(ui->frame_tag);
    ui->frameTagPlay = new QFrame(ui->frameTagView);
    auto* verticalLayout_2 = new QVBoxLayout(ui->frameTagPlay);
    verticalLayout_2->setSpacing(6);
    verticalLayout_2->setContentsMargins(6, 6, 6, 6);
    auto* formLayout = new QFormLayout;
    formLayout->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    formLayout->setHorizontalSpacing(10);
    formLayout->setVerticalSpacing(0);
    ui->label_advance = new QLabel(tr("Start Before(s)"), ui->frameTagPlay);
    ui->lineEdit_Advance = new CustomEdit(ui->frameTagPlay);
    ui->labelSpace = new QLabel(ui->frameTagPlay);
    ui->labelSpace->setFixedHeight(6);
    ui->label_delay = new QLabel(tr("Stop After(s)"), ui->frameTagPlay);
    ui->lineEdit_Delay = new CustomEdit(ui->frameTagPlay);
    formLayout->setWidget(0, QFormLayout::LabelRole, ui->label_advance);
    formLayout->setWidget(0, QFormLayout::FieldRole, ui->lineEdit_Advance);
    // An empty 6-pixel label in the field column of row 1 separates the two seconds fields.
    formLayout->setWidget(1, QFormLayout::FieldRole, ui->labelSpace);
    formLayout->setWidget(2, QFormLayout::LabelRole, ui->label_delay);
    formLayout->setWidget(2, QFormLayout::FieldRole, ui->lineEdit_Delay);
    verticalLayout_2->addLayout(formLayout);
    ui->lineSearchEdit = new SearchLineEdit(ui->frameTagPlay);
    ui->lineSearchEdit->setMinimumWidth(100);
    ui->lineSearchEdit->setMaximumHeight(20);
    ui->lineSearchEdit->setFocusPolicy(Qt::StrongFocus);
    ui->lineSearchEdit->setClearButtonEnabled(true);
    verticalLayout_2->addWidget(ui->lineSearchEdit);
    verticalLayout_3->addWidget(ui->frameTagPlay);
    ui->tag_listView = new PlaybackTagView(ui->frameTagView);
    ui->tag_listView->setObjectName(QStringLiteral("tag_listView"));
    verticalLayout_3->addWidget(ui->tag_listView, 1);
    verticalLayout_7->addWidget(ui->frameTagView, 1);

    ui->frameLockView = new QFrame(ui->frame);
    ui->frameLockView->setFrameShape(QFrame::StyledPanel);
    auto* verticalLayout_4 = tightColumn(ui->frameLockView);
    ui->btnLockFile = sectionButton(tr("Locked Recordings"), ui->frameLockView, "btnLockFile");
    ui->oPlaybackLockFile = new PlaybackLockFile(ui->frameLockView);
    ui->oPlaybackLockFile->setObjectName(QStringLiteral("oPlaybackLockFile"));
    verticalLayout_4->addWidget(ui->btnLockFile);
    verticalLayout_4->addWidget(ui->oPlaybackLockFile, 1);
    verticalLayout_7->addWidget(ui->frameLockView, 1);

    ui->framePicView = new QFrame(ui->frame);
    auto* verticalLayout_6 = tightColumn(ui->framePicView);
    ui->btnRecordPic = sectionButton(tr("Pictures"), ui->framePicView, "btnRecordPic");
    ui->oPlayback_PicView = new PlaybackPictureView(ui->framePicView);
    ui->oPlayback_PicView->setObjectName(QStringLiteral("oPlayback_PicView"));
    verticalLayout_6->addWidget(ui->btnRecordPic);
    verticalLayout_6->addWidget(ui->oPlayback_PicView, 1);
    verticalLayout_7->addWidget(ui->framePicView, 1);

    // Style-sheet names.
    ui->frame->setObjectName(QStringLiteral("RightPanel"));
    // All four section frames share one object name, as do the four header buttons, so one style
    // rule covers each group.
    for (QFrame* f : {ui->frameFileView, ui->frameTagView, ui->frameLockView, ui->framePicView})
        f->setObjectName(QStringLiteral("frameFileView"));
    for (QPushButton* b : {ui->btnRecordFile, ui->btnTagList, ui->btnLockFile, ui->btnRecordPic})
        b->setObjectName(QStringLiteral("RecordFile"));
    ui->frame_tag->setObjectName(QStringLiteral("PanelBackgroud10"));
    ui->btn_tagModify->setObjectName(QStringLiteral("btnEditBlack"));
    ui->btn_tagDel->setObjectName(QStringLiteral("ScenebtnDel"));
    ui->frameTagPlay->setObjectName(QStringLiteral("PanelBackgroud9"));
    ui->label_advance->setObjectName(QStringLiteral("CommonLabelColor1"));
    ui->label_delay->setObjectName(QStringLiteral("CommonLabelColor1"));
    ui->lineEdit_Advance->setObjectName(QStringLiteral("BlackEidt"));
    ui->lineEdit_Delay->setObjectName(QStringLiteral("BlackEidt"));
    ui->lineSearchEdit->setObjectName(QStringLiteral("BlackEidt"));
}

void PlaybackRightPanel::ShowSection(QFrame* section)
{
    // Only the frame passed in stays visible; a frame not among the four hides them all.
    for (QFrame* f : {ui->frameFileView, ui->frameTagView, ui->frameLockView, ui->framePicView})
        f->setVisible(f == section);
}

void PlaybackRightPanel::SetPlaybackType(int type)
{
    m_nPlaybackType = type;
    m_pTagView->SetPlaybackType(type);
    // Types 0, 1000, 2000 and 3000 open the recordings, 2001 opens the pictures, and any other
    // value, such as 300, leaves the sections as they were.
    switch (type) {
    case 0:
    case 1000:
    case 2000:
    case 3000:
        ShowSection(ui->frameFileView);
        // If the button was unchecked, checking it emits toggled, which runs OnBtnRecFileClicked
        // and makes the group uncheck the other header.
        ui->btnRecordFile->setChecked(true);
        // In type 0 the Stop After field is hidden along with the tag and lock contents.
        // OnPlayRecordTag reads only Start Before in any case.
        if (type == 0) {
            ui->label_delay->hide();
            ui->lineEdit_Delay->hide();
            ui->labelSpace->hide();
            ui->frame_tag->hide();
            ui->frameTagPlay->hide();
            ui->tag_listView->hide();
            ui->oPlaybackLockFile->hide();
        }
        break;
    case 2001:
        ShowSection(ui->framePicView);
        ui->btnRecordPic->setChecked(true);
        break;
    default:
        break;
    }
    // Runs on every call, even when the type is unchanged, so the search text and both fields
    // always go back to their start values.
    OnClearSearch();
    ui->lineEdit_Advance->setText(QStringLiteral("30"));
    ui->lineEdit_Delay->setText(QStringLiteral("30"));
}

void PlaybackRightPanel::SetTagChecked(bool checked)
{
    // A new tag opens the Tags section, which normal playback starts with hidden.
    if (checked)
        ui->frameTagView->show();
    ui->btnTagList->setChecked(checked);
}

void PlaybackRightPanel::SetLockChecked(bool checked)
{
    // Same order as SetTagChecked, for the locked-recordings section.
    if (checked)
        ui->frameLockView->show();
    ui->btnLockFile->setChecked(checked);
}

void PlaybackRightPanel::SetPlaySource(int source)
{
    m_pFileView->SetPlaySource(source);
}

void PlaybackRightPanel::OnBtnRecFileClicked(bool bChecked)
{
    // Only the content hides; the header stays, and a stretch of 0 gives the freed height to the
    // open sections.
    m_pFileView->setVisible(bChecked);
    ui->verticalLayout_7->setStretchFactor(ui->frameFileView, bChecked ? 1 : 0);
}

void PlaybackRightPanel::OnBtnRecTagClicked(bool bChecked)
{
    // The tag section folds its button row, the seconds-and-search frame and the list together.
    ui->frame_tag->setVisible(bChecked);
    ui->frameTagPlay->setVisible(bChecked);
    ui->tag_listView->setVisible(bChecked);
    ui->verticalLayout_7->setStretchFactor(ui->frameTagView, bChecked ? 1 : 0);
}

void PlaybackRightPanel::OnBtnRecLockClicked(bool bChecked)
{
    m_pLockFile->setVisible(bChecked);
    ui->verticalLayout_7->setStretchFactor(ui->frameLockView, bChecked ? 1 : 0);
}

void PlaybackRightPanel::OnBtnTagModify()
{
    CPlaybackTagInfo tag;
    // GetSelectTag already shows a message when no tag row is current.
    if (!m_pTagView->GetSelectTag(tag))
        return;
    // Shown modally through UiSeam::Exec; any result but Accepted cancels without a signal.
    PlaybackCustomTag dialog(nullptr);
    dialog.SetTagInfo(QString::fromStdString(tag.tagName), tag.tagTime);
    if (UiSeam::Exec(&dialog) != QDialog::Accepted)
        return;
    QString name;
    dialog.GetTagName(name);
    tag.tagName = name.toStdString();
    // The channel, id and time still come from the selected row; only the name is replaced. False
    // marks a rename and true a deletion, as OnBtnTagDel sends.
    emit modify_del_tag(tag, false);
}

void PlaybackRightPanel::OnBtnTagDel()
{
    CPlaybackTagInfo tag;
    if (m_pTagView->GetSelectTag(tag))
        emit modify_del_tag(tag, true);
}

void PlaybackRightPanel::OnPlayRecordTag(N_TIME_T time)
{
    // For a tag at time T with Start Before set to "30", this emits play_tagtime(T, 30). Text that
    // is not a number gives 0.
    emit play_tagtime(time, ui->lineEdit_Advance->text().toInt());
}

void PlaybackRightPanel::OnClearSearch()
{
    // Also connected to the tag view's clear_search, so a full tree rebuild clears the search box.
    ui->lineSearchEdit->ClearInput();
}

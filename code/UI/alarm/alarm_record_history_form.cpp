/*
 * Builds the widget tree of the alarm history page into a Ui::AlarmRecordHistory holder. setupUi
 * creates each child widget and parents it to the page or to one of the page's frames. It stores a
 * raw pointer to each in the matching member and stacks five sections in verticalLayout_2, from
 * top to bottom. Every widget and layout gets an object name because the final connectSlotsByName
 * call wires page slots of the form on_<objectName>_<signal> by those names. retranslateUi fills
 * the translatable texts; it only calls setters, so it can be run again after setupUi. The holder
 * owns nothing, and Qt parentage ties each widget's lifetime to the page.
 */
#include "alarm_record_history_form.h"
#include "alarm_history_viewex.h"
#include "alarm_record_linkaction.h"
#include "alarm_type_combobox.h"
#include "alarm_user_combobox.h"
#include "common_typed_time_filter.h"
#include "custom_check.h"
#include "custom_edit.h"
#include "custom_iconbtn.h"
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
// Sets the object name and hands back the same pointer, so a widget can be created, named and
// stored in one expression, keeping its exact type for the member it is assigned to.
template <typename T>
T* named(T* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}
// Creates an unparented horizontal layout; it only gets an owner once it is added to a parent
// layout. A spacing below zero, as -1, keeps the style's default spacing, while 0 or more
// overrides it.
QHBoxLayout* hbox(const char* name, int spacing)
{
    auto* l = new QHBoxLayout();
    l->setObjectName(QLatin1String(name));
    if (spacing >= 0)
        l->setSpacing(spacing);
    return l;
}
} // namespace

void Ui::AlarmRecordHistory::setupUi(QWidget* page)
{
    // A name the caller already gave the page is kept; the default is only applied to an unnamed
    // page.
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("AlarmRecordHistory"));
    verticalLayout_2 = named(new QVBoxLayout(page), "verticalLayout_2");

    // Filter grid.
    gridLayout = named(new QGridLayout(), "gridLayout");
    // The grid is two rows: row 0 fills columns 0 to 9, and row 1 uses columns 0 to 3 and 6 to 7,
    // leaving 4 and 5 empty so the sub-type pair sits under the user pair.
    timeCheckBox = named(new ::CustomCheck(page), "timeCheckBox");
    gridLayout->addWidget(timeCheckBox, 0, 0);
    startDateTimeEdit = named(new QDateTimeEdit(page), "startDateTimeEdit");
    startDateTimeEdit->setFixedWidth(160);
    TypedTimeFilter::Install(startDateTimeEdit);
    // The start and end editors, the status combo, the device name edit, the type combo and the
    // sub-type button are all created disabled; configUserCombo is the only filter input left
    // enabled here.
    startDateTimeEdit->setEnabled(false);
    gridLayout->addWidget(startDateTimeEdit, 0, 1);
    horizontalLayout_11 = hbox("horizontalLayout_11", -1);
    label_9 = named(new QLabel(page), "label_9");
    // Fixed at 13 pixels wide and at most 13 high; retranslateUi gives it empty text.
    label_9->setFixedWidth(13);
    label_9->setMaximumHeight(13);
    horizontalLayout_11->addWidget(label_9);
    label_8 = named(new QLabel(page), "label_8");
    horizontalLayout_11->addWidget(label_8);
    gridLayout->addLayout(horizontalLayout_11, 0, 2);
    endDateTimeEdit = named(new QDateTimeEdit(page), "endDateTimeEdit");
    endDateTimeEdit->setFixedWidth(160);
    TypedTimeFilter::Install(endDateTimeEdit);
    endDateTimeEdit->setEnabled(false);
    gridLayout->addWidget(endDateTimeEdit, 0, 3);
    alarmStatusCheckBox = named(new ::CustomCheck(page), "alarmStatusCheckBox");
    gridLayout->addWidget(alarmStatusCheckBox, 0, 4);
    alarmStatusCombo = named(new QComboBox(page), "alarmStatusCombo");
    alarmStatusCombo->setFixedWidth(160);
    alarmStatusCombo->setEnabled(false);
    gridLayout->addWidget(alarmStatusCombo, 0, 5);
    configUserCheckBox = named(new ::CustomCheck(page), "configUserCheckBox");
    gridLayout->addWidget(configUserCheckBox, 0, 6);
    configUserCombo = named(new ::UserComboBox(page), "configUserCombo");
    configUserCombo->setFixedWidth(160);
    gridLayout->addWidget(configUserCombo, 0, 7);
    // Stored as a member, unlike the other spacers; being Expanding in column 8, it takes the
    // grid's spare width and pushes the Search and Reset pair in column 9 to the right.
    horizontalSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    gridLayout->addItem(horizontalSpacer, 0, 8);
    horizontalLayout_10 = hbox("horizontalLayout_10", 4);
    queryBtn = named(new QPushButton(page), "queryBtn");
    horizontalLayout_10->addWidget(queryBtn);
    resetBtn = named(new QPushButton(page), "resetBtn");
    horizontalLayout_10->addWidget(resetBtn);
    gridLayout->addLayout(horizontalLayout_10, 0, 9);
    devNameCheckBox = named(new ::CustomCheck(page), "devNameCheckBox");
    gridLayout->addWidget(devNameCheckBox, 1, 0);
    devNameEdit = named(new ::CustomEdit(page), "devNameEdit");
    devNameEdit->setFixedWidth(160);
    devNameEdit->setEnabled(false);
    gridLayout->addWidget(devNameEdit, 1, 1);
    alarmTypeCheckBox = named(new ::CustomCheck(page), "alarmTypeCheckBox");
    gridLayout->addWidget(alarmTypeCheckBox, 1, 2);
    alarmTypeCombo = named(new ::AlarmTypeComboBox(page), "alarmTypeCombo");
    alarmTypeCombo->setFixedWidth(160);
    alarmTypeCombo->setEnabled(false);
    gridLayout->addWidget(alarmTypeCombo, 1, 3);
    subTypeCheck = named(new ::CustomCheck(page), "subTypeCheck");
    gridLayout->addWidget(subTypeCheck, 1, 6);
    btnSubType = named(new QPushButton(page), "btnSubType");
    btnSubType->setFixedWidth(160);
    btnSubType->setEnabled(false);
    gridLayout->addWidget(btnSubType, 1, 7);
    verticalLayout_2->addLayout(gridLayout);

    // Level row.
    horizontalLayout_6 = hbox("horizontalLayout_6", -1);
    label = named(new QLabel(page), "label");
    horizontalLayout_6->addWidget(label);
    // Created empty; nothing in setupUi adds widgets to this level row.
    oAlarmLevelLayout = hbox("oAlarmLevelLayout", -1);
    horizontalLayout_6->addLayout(oAlarmLevelLayout);
    horizontalLayout_6->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout_2->addLayout(horizontalLayout_6);

    // Button bar.
    frameRightM = named(new QFrame(page), "frameRightM");
    horizontalLayout = named(new QHBoxLayout(frameRightM), "horizontalLayout");
    // Only a one-pixel left margin, so the icon buttons sit almost flush with the frame edge.
    horizontalLayout->setContentsMargins(1, 0, 0, 0);
    historyDetailInfoBtn = named(new ::CustomIconBtn(frameRightM), "historyDetailInfoBtn");
    historyConfirmBtn = named(new ::CustomIconBtn(frameRightM), "historyConfirmBtn");
    exportBtn = named(new ::CustomIconBtn(frameRightM), "exportBtn");
    // Each element is cast to QPushButton* so the braced list has one element type for
    // std::initializer_list; all three buttons then get 24 by 24 icons and join the bar in this
    // order.
    for (QPushButton* b : {static_cast<QPushButton*>(historyDetailInfoBtn), static_cast<QPushButton*>(historyConfirmBtn),
                           static_cast<QPushButton*>(exportBtn)}) {
        b->setIconSize(QSize(24, 24));
        horizontalLayout->addWidget(b);
    }
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout_2->addWidget(frameRightM);

    // Table with the divider and the picture panel.
    frame = named(new QFrame(page), "frame");
    // Expanding in both directions, so this frame, and not the filter or paging rows, takes the
    // page's spare height.
    frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    horizontalLayout_3 = named(new QHBoxLayout(frame), "horizontalLayout_3");
    horizontalLayout_3->setSpacing(0);
    horizontalLayout_3->setContentsMargins(0, 0, 0, 0);
    hitoryTableView = named(new ::AlarmRecordHistoryViewEx(frame), "hitoryTableView");
    // The table is Preferred horizontally while the divider is fixed at 10 and the link panel at
    // 350. With a 1000-pixel-wide frame and zero spacing, the table gets 1000 − 10 − 350 = 640.
    hitoryTableView->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    hitoryTableView->setFrameShape(QFrame::StyledPanel);
    horizontalLayout_3->addWidget(hitoryTableView);
    frmDivider = named(new QFrame(frame), "frmDivider");
    frmDivider->setFixedWidth(10);
    frmDivider->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    verticalLayout = named(new QVBoxLayout(frmDivider), "verticalLayout");
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    // The expanding spacers above and below the fixed 10×80 divider button keep it centred
    // vertically whatever the frame's height.
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    btnDivider = named(new QPushButton(frmDivider), "btnDivider");
    btnDivider->setFixedSize(10, 80);
    verticalLayout->addWidget(btnDivider);
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    horizontalLayout_3->addWidget(frmDivider);
    frmLink = named(new QFrame(frame), "frmLink");
    frmLink->setFixedWidth(350);
    frmLink->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    frmLink->setFrameShape(QFrame::StyledPanel);
    frmLink->setFrameShadow(QFrame::Plain);
    horizontalLayout_5 = named(new QHBoxLayout(frmLink), "horizontalLayout_5");
    horizontalLayout_5->setSpacing(1);
    horizontalLayout_5->setContentsMargins(1, 1, 1, 1);
    oLinkAction = named(new ::AlarmRecordLinkAction(frmLink), "oLinkAction");
    horizontalLayout_5->addWidget(oLinkAction);
    horizontalLayout_3->addWidget(frmLink);
    verticalLayout_2->addWidget(frame);

    // Paging bar.
    frameRightB = named(new QFrame(page), "frameRightB");
    horizontalLayout_16 = named(new QHBoxLayout(frameRightB), "horizontalLayout_16");
    horizontalLayout_16->setSpacing(0);
    horizontalLayout_16->setContentsMargins(0, 0, 0, 0);
    // Expanding spacers on both sides of horizontalLayout_15 centre the paging controls within the
    // bar.
    horizontalLayout_16->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // The spacing of 40 separates the per-page group from the navigation group; inner layouts use
    // 15, 3 and 2 for tighter gaps.
    horizontalLayout_15 = hbox("horizontalLayout_15", 40);
    horizontalLayout_4 = hbox("horizontalLayout_4", 3);
    perPageNumberCombo = named(new QComboBox(frameRightB), "perPageNumberCombo");
    perPageNumberCombo->setMaximumWidth(50);
    horizontalLayout_4->addWidget(perPageNumberCombo);
    label_10 = named(new QLabel(frameRightB), "label_10");
    horizontalLayout_4->addWidget(label_10);
    horizontalLayout_15->addLayout(horizontalLayout_4);
    horizontalLayout_14 = hbox("horizontalLayout_14", 15);
    horizontalLayout_2 = hbox("horizontalLayout_2", 2);
    homeBtn = named(new QPushButton(frameRightB), "homeBtn");
    prevBtn = named(new QPushButton(frameRightB), "prevBtn");
    nextBtn = named(new QPushButton(frameRightB), "nextBtn");
    lastBtn = named(new QPushButton(frameRightB), "lastBtn");
    // These four are already QPushButton*, so unlike the icon buttons they need no cast for the
    // braced list.
    for (QPushButton* b : {homeBtn, prevBtn, nextBtn, lastBtn})
        horizontalLayout_2->addWidget(b);
    horizontalLayout_14->addLayout(horizontalLayout_2);
    horizontalLayout_13 = hbox("horizontalLayout_13", 3);
    pageEdit = named(new ::CustomEdit(frameRightB), "pageEdit");
    pageEdit->setFixedWidth(20);   // the page widens it
    horizontalLayout_13->addWidget(pageEdit);
    totalNumberLable = named(new QLabel(frameRightB), "totalNumberLable");
    totalNumberLable->setMinimumWidth(30);
    // Set here rather than in retranslateUi, so the "/" stays when texts are translated again.
    totalNumberLable->setText(QStringLiteral("/"));
    horizontalLayout_13->addWidget(totalNumberLable);
    horizontalLayout_14->addLayout(horizontalLayout_13);
    horizontalLayout_15->addLayout(horizontalLayout_14);
    horizontalLayout_16->addLayout(horizontalLayout_15);
    horizontalLayout_16->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout_2->addWidget(frameRightB);

    // Runs before setCurrentIndex(-1): retranslateUi clears the combo's current text, and index -1
    // then leaves the combo with no selected entry.
    retranslateUi(page);
    perPageNumberCombo->setCurrentIndex(-1);
    // Called last so every named child already exists when slots are matched by object name.
    QMetaObject::connectSlotsByName(page);
}

// Each text uses the context "AlarmRecordHistory", so translations must be filed under that
// context. label_9, btnDivider and the window title are set to empty strings rather than left
// untouched.
void Ui::AlarmRecordHistory::retranslateUi(QWidget* page)
{
    page->setWindowTitle(QString());
    label_9->setText(QString());
    label_8->setText(QCoreApplication::translate("AlarmRecordHistory", "End Time"));
    btnSubType->setText(QCoreApplication::translate("AlarmRecordHistory", "Select Types"));
    queryBtn->setText(QCoreApplication::translate("AlarmRecordHistory", "Search"));
    resetBtn->setText(QCoreApplication::translate("AlarmRecordHistory", "Reset"));
    label->setText(QCoreApplication::translate("AlarmRecordHistory", "Alarm Level Filter"));
    historyDetailInfoBtn->setText(QCoreApplication::translate("AlarmRecordHistory", "Details"));
    historyConfirmBtn->setText(QCoreApplication::translate("AlarmRecordHistory", "Acknowledge"));
    exportBtn->setText(QCoreApplication::translate("AlarmRecordHistory", "Export"));
    btnDivider->setText(QString());
    // Clears the per-page combo's shown text; the combo gets no items in this file.
    perPageNumberCombo->setCurrentText(QString());
    label_10->setText(QCoreApplication::translate("AlarmRecordHistory", "Per Page"));
}

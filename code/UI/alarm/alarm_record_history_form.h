/*
 * Only forward declarations are used, so a file that touches a member beyond its pointer must
 * include that widget's own header. The holder's pointers all start as nullptr and stay so until
 * setupUi runs. The holder has no destructor and deletes nothing; the widgets belong to the page
 * passed to setupUi.
 */
#pragma once
// Form of the alarm history tab: filter grid, level row, button bar, table with the picture
// panel beside it, and the paging bar.
class AlarmRecordHistoryViewEx;
class AlarmRecordLinkAction;
class AlarmTypeComboBox;
class CustomCheck;
class CustomEdit;
class CustomIconBtn;
class QComboBox;
class QDateTimeEdit;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpacerItem;
class QVBoxLayout;
class QWidget;
class UserComboBox;

namespace Ui {
// A plain pointer holder with no Qt base class; one instance is meant to be used with one page,
// since each setupUi call creates a fresh set of widgets.
class AlarmRecordHistory
{
public:
    // The page's top-level layout, installed on the page by setupUi; every section is added to it.
    QVBoxLayout* verticalLayout_2 = nullptr;
    QGridLayout* gridLayout = nullptr;
    ::CustomCheck* timeCheckBox = nullptr;
    QDateTimeEdit* startDateTimeEdit = nullptr;
    QHBoxLayout* horizontalLayout_11 = nullptr;
    QLabel* label_9 = nullptr;
    QLabel* label_8 = nullptr;
    QDateTimeEdit* endDateTimeEdit = nullptr;
    ::CustomCheck* alarmStatusCheckBox = nullptr;
    QComboBox* alarmStatusCombo = nullptr;
    ::CustomCheck* configUserCheckBox = nullptr;
    ::UserComboBox* configUserCombo = nullptr;
    // The only spacer kept as a member; the others are created inline and owned by their layouts.
    QSpacerItem* horizontalSpacer = nullptr;
    QHBoxLayout* horizontalLayout_10 = nullptr;
    QPushButton* queryBtn = nullptr;
    QPushButton* resetBtn = nullptr;
    ::CustomCheck* devNameCheckBox = nullptr;
    ::CustomEdit* devNameEdit = nullptr;
    ::CustomCheck* alarmTypeCheckBox = nullptr;
    ::AlarmTypeComboBox* alarmTypeCombo = nullptr;
    ::CustomCheck* subTypeCheck = nullptr;
    QPushButton* btnSubType = nullptr;
    QHBoxLayout* horizontalLayout_6 = nullptr;
    QLabel* label = nullptr;
    QHBoxLayout* oAlarmLevelLayout = nullptr;
    QFrame* frameRightM = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    ::CustomIconBtn* historyDetailInfoBtn = nullptr;
    ::CustomIconBtn* historyConfirmBtn = nullptr;
    ::CustomIconBtn* exportBtn = nullptr;
    QFrame* frame = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    ::AlarmRecordHistoryViewEx* hitoryTableView = nullptr;
    QFrame* frmDivider = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QPushButton* btnDivider = nullptr;
    QFrame* frmLink = nullptr;
    QHBoxLayout* horizontalLayout_5 = nullptr;
    ::AlarmRecordLinkAction* oLinkAction = nullptr;
    QFrame* frameRightB = nullptr;
    QHBoxLayout* horizontalLayout_16 = nullptr;
    QHBoxLayout* horizontalLayout_15 = nullptr;
    QHBoxLayout* horizontalLayout_4 = nullptr;
    QComboBox* perPageNumberCombo = nullptr;
    QLabel* label_10 = nullptr;
    QHBoxLayout* horizontalLayout_14 = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QPushButton* homeBtn = nullptr;
    QPushButton* prevBtn = nullptr;
    QPushButton* nextBtn = nullptr;
    QPushButton* lastBtn = nullptr;
    QHBoxLayout* horizontalLayout_13 = nullptr;
    ::CustomEdit* pageEdit = nullptr;
    // Starts with the text "/" from setupUi; any page count is added by other code.
    QLabel* totalNumberLable = nullptr;

    // Must run once before any other member is read, since they are all nullptr until then.
    void setupUi(QWidget* page);
    // Dereferences members unchecked, so it is only valid after setupUi.
    void retranslateUi(QWidget* page);
};
} // namespace Ui

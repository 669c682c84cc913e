#pragma once
// Steps the client configuration pages share: messages, list values, the Default question
// and reset, and the folder choice of the snapshot and recording pages.
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

class QComboBox;
class QFormLayout;
class QPushButton;
class QVBoxLayout;
class QWidget;
class CustomEdit;

class SysConfigPageHelper
{
public:
    // The page's outer column with its 22 px margins.
    static QVBoxLayout* PageLayout(QWidget* page);
    // A label-field form with the pages' spacing, not yet placed.
    static QFormLayout* NewForm();
    // A list box of the pages' fixed width, named for the page's slots.
    static QComboBox* FixedCombo(QWidget* page, const char* name);
    // The page's foot: stretch, a rule and the Default button, which it returns.
    static QPushButton* AddFooter(QWidget* page, QVBoxLayout* root, const QString& defaultText);
    // A pop-up message (kind 0 failure, 1 information).
    static void Pop(int kind, const QString& text);
    // A plain list view as the list's pop-up and the items (text, value).
    static void FillCombo(QComboBox* box, const QList<QPair<QString, int>>& items);
    // Selects the item carrying the value; none when no item does.
    static void SelectData(QComboBox* box, int value);
    // The current item's value; 0 without a current item.
    static int CurrentData(const QComboBox* box);
    // The Default step: asks, resets the section, reloads on success and reports with the
    // client or system wording. Returns whether the section was reset.
    static bool RestoreDefaults(int section, bool clientWording, const std::function<void()>& reload);
    // Asks for a folder and shows it in the box: refuses 129 characters and more, appends
    // "/" and converts the folder as the service library keeps it.
    static void ChooseFolder(QWidget* page, const QString& caption, CustomEdit* box);
};

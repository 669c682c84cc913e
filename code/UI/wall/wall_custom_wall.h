/*
 * Declares the dialog. Its edits and buttons are public members, and GetRowCol reads the two
 * fields back as integers once the dialog has closed.
 */
#pragma once
// "Custom": rows and columns of a custom window arrangement.
#include "dialog_ex.h"

class CustomEdit;
class QPushButton;

class CustomWall : public DialogEx
{
    Q_OBJECT
public:
    CustomWall(int rows, int columns, int maxRows, int maxColumns, QWidget* parent = nullptr);
    void GetRowCol(int& rows, int& columns) const;

    CustomEdit* oRow = nullptr;
    CustomEdit* oCol = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

public slots:
    void on_btnOk_clicked();
    void on_btnCancel_clicked();
};

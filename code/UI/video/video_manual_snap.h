/*
 * Declares the picture tile and the window that holds the tiles. The window makes one
 * ManualSnapItem per picture path it is given and drives their checked state, file format and
 * remarks. Each tile owns its form and the paths of its original and its JPEG copy.
 */
#pragma once
// "Manual Snapshot": collects the pictures panes take while it is open; the operator saves
// or copies them, and every picture taken for the window is deleted when it closes.
#include <QList>
#include <QString>
#include <QWidget>
#include "dialog_ex.h"

class QCheckBox;
class QLabel;

class ManualSnapItem : public QWidget
{
    Q_OBJECT
public:
    ManualSnapItem(const QString& path, QWidget* parent = nullptr);
    ~ManualSnapItem() override;

    // The window reads and sets this box for "Select All" and for saving the checked tiles.
    QCheckBox* CheckBox() const { return m_pCheck; }
    QString CurrentFile() const { return m_strCurFile; }
    QString JpegPath() const { return m_strJpegPath; }

signals:
    void Checked_Changed(int);

public slots:
    void SetPicFormat(int format);
    void SetPicMarks(QString remarks);
    bool SavePic(QString folder);
    void DeleteOriginalImage();
    void CheckedChanged(int state);

private slots:
    void on_btnsave_clicked();
    void on_btncopy_clicked();

private:
    struct Form;
    void WriteMarks();

    QCheckBox* m_pCheck = nullptr;
    QString m_strSrcPath;
    QString m_strJpegPath;
    Form* m_pForm = nullptr;
    QString m_strCurFile;
    // 1 makes the JPEG copy current, 0 the original; remarks are written only at 1.
    int m_nFormat = 1;
    QString m_strMarks;
};

class ManualSnap : public DialogEx
{
    Q_OBJECT
public:
    ManualSnap(int format, QWidget* parent = nullptr);
    ~ManualSnap() override;

    const QList<ManualSnapItem*>& Items() const { return m_listItems; }

signals:
    void start_Snap();

public slots:
    // The path is rewritten in place to native separators.
    void OnGetSnapItem(QString& path);
    void OnSetSelectAll(int state);
    void CheckSelectAll(int state);
    void on_btnsaveselected_clicked();
    void OnSetItemFormat(bool);
    void SetItemMarks();
    void DeletePicture();

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Form;
    Form* m_pForm = nullptr;
    QList<ManualSnapItem*> m_listItems;
    // Row of the table now being filled, and how many of its three cells hold a tile.
    int m_nCurRow = 0;
    int m_nRowFill = 0;
    QString m_strSnapFolder;
};

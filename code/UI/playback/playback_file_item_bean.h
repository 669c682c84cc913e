#pragma once
// What one row of the recording file tree carries: a recording file or a heading.
#include <QString>
#include "CServiceManager.h"

class CFileItemBean
{
public:
    virtual ~CFileItemBean() = default;

    int nItemType = 0;      // 0 a recording file; other values a heading showing only its text
    int nDownload = 0;      // non-zero: the row offers a download in its download cell
    QString strText;        // the heading's text
    CRecordBean oRecord;    // start, end and type shown; equality decides the playing mark
};

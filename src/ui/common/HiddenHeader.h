#pragma once

#include <QHeaderView>

// The header of a view that never shows it. It measures nothing: a plain
// header measures its section texts in bold, which loads the bold face of the
// font only for that.
class THiddenHeader : public QHeaderView
{
public:
    using QHeaderView::QHeaderView;

protected:
    QSize sectionSizeFromContents(int) const override { return {}; }
};

#pragma once
// "Technische Zeichnung": a picture of the document's picture store shown
// alone in a modal window, scaled to the drawing area's width (or height,
// when that is the tighter one) and aligned at the top, on white.
//
//   ShowTechnischeZeichnung(doc, page->BildTechnischeZeichnungId());

#include <QDialog>

class PriceListDocument;
class QPushButton;

// The target rectangle from the top-left corner: the full width and the
// height that keeps the picture's proportions (integer arithmetic); when
// that is taller than the area, the full height and the matching width.
QRect TechnischeZeichnungRect(const QSize& aArea, const QSize& aPicture);

class TFormTechnischeZeichnung : public QDialog {
    Q_OBJECT

public:
    TFormTechnischeZeichnung(const PriceListDocument& aDocument, int aPictureId, QWidget* aParent = nullptr);

    int PictureId() const { return fPictureId; }
    QWidget* PaintBoxZeichnung = nullptr;
    QPushButton* BtnSchliessen = nullptr;

    // Paints the picture into the painter's area of that size.
    void PaintBoxZeichnungPaint(QPainter& aPainter, const QSize& aArea) const;

private:
    const PriceListDocument& fDocument;
    int fPictureId;
};

// Shows the picture modally (through the dialog answerer); always false.
bool ShowTechnischeZeichnung(const PriceListDocument& aDocument, int aPictureId, QWidget* aParent = nullptr);

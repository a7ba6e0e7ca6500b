/*
 * Shows one picture of the document's picture store in a dialog. The dialog owns a PaintBox child
 * that fills itself white on each paint and calls back PaintBoxZeichnungPaint. That method looks
 * the picture up by id every time, fits it with TechnischeZeichnungRect and draws it according to
 * its stored picture type. ShowTechnischeZeichnung runs the dialog modally through RunDialog.
 */
#include "viewer/printing/technical_drawing_window.h"

#include "base/controls/dialog_answerer.h"
#include "document/app/price_list_document.h"
#include "layout_engine/paint_canvas.h"
#include "layout_engine/zor_pdf.h"
#include "layout_engine/zor_picture_data.h"
#include "layout_engine/zor_picture_list.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Child widget that only paints; it holds a reference to the form that creates it as its parent,
// so the form outlives it.
class PaintBox : public QWidget {
public:
    PaintBox(const TFormTechnischeZeichnung& aForm, QWidget* aParent) : QWidget(aParent), fForm(aForm)
    {
        setObjectName(QStringLiteral("PaintBoxZeichnung"));
        setMinimumSize(200, 200);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        // The widget's current size is the area, so a resize refits the picture on the next paint.
        fForm.PaintBoxZeichnungPaint(p, size());
    }

private:
    const TFormTechnischeZeichnung& fForm;
};

} // namespace

QRect TechnischeZeichnungRect(const QSize& aArea, const QSize& aPicture)
{
    // A zero or negative picture size would divide by zero; the empty rect makes the paint method
    // draw nothing.
    if (aPicture.width() <= 0 || aPicture.height() <= 0)
        return QRect();
    // Example: for area 400x300 and picture 800x400, h = 200, giving a 400x200 rect. For picture
    // 400x800, h would be 800 > 300, so h = 300 and w = 150.
    int w = aArea.width();
    int h = aPicture.height() * aArea.width() / aPicture.width();
    if (h > aArea.height()) {
        h = aArea.height();
        w = aPicture.width() * aArea.height() / aPicture.height();
    }
    return QRect(0, 0, w, h);
}

TFormTechnischeZeichnung::TFormTechnischeZeichnung(const PriceListDocument& aDocument, int aPictureId,
                                                   QWidget* aParent)
    : QDialog(aParent), fDocument(aDocument), fPictureId(aPictureId)
{
    setObjectName(QStringLiteral("FormTechnischeZeichnung"));
    setWindowTitle(QStringLiteral("Technische Zeichnung"));
    auto* lMain = new QVBoxLayout(this);
    PaintBoxZeichnung = new PaintBox(*this, this);
    lMain->addWidget(PaintBoxZeichnung, 1);
    auto* lButtons = new QHBoxLayout;
    lButtons->addStretch();
    BtnSchliessen = new QPushButton(QStringLiteral("Schließen"), this);
    lButtons->addWidget(BtnSchliessen);
    lMain->addLayout(lButtons);
    connect(BtnSchliessen, &QPushButton::clicked, this, &QDialog::reject);
    resize(700, 600);
    if (const QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
}

void TFormTechnischeZeichnung::PaintBoxZeichnungPaint(QPainter& aPainter, const QSize& aArea) const
{
    // A missing id leaves the area plain white.
    const TZorPictureListItem* lItem = fDocument.picture(fPictureId);
    if (lItem == nullptr)
        return;
    const QRect r = TechnischeZeichnungRect(aArea, QSize(lItem->Width(), lItem->Height()));
    if (r.isEmpty())
        return;
    switch (lItem->PictureType()) {
    case ptBitmap:
        aPainter.drawImage(r, lItem->Bitmap().Image());
        break;
    case ptJpeg:
        aPainter.drawImage(r, lItem->JpegImage().Image());
        break;
    case ptpng:
        aPainter.drawImage(r, lItem->PngObject().Image());
        break;
    case ptMetafile: {
        PaintCanvas lCanvas(aPainter);
        lItem->Metafile().Draw(lCanvas, r);
        break;
    }
    case ptpdf:
        // Only page 0 of a PDF is rendered, at exactly the target size.
        aPainter.drawImage(r, lItem->PdfDocument().Render(0, r.size()));
        break;
    }
}

bool ShowTechnischeZeichnung(const PriceListDocument& aDocument, int aPictureId, QWidget* aParent)
{
    TFormTechnischeZeichnung lForm(aDocument, aPictureId, aParent);
    RunDialog(lForm);
    // The dialog's result is ignored.
    return false;
}

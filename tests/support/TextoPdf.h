#pragma once
// Reads back the text of a PDF file written by the program (Qt's PDF writer: each
// piece of text in its own text block, glyphs mapped to characters by the font's
// ToUnicode table), so that tests can check what a printed report says.
#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace vk::prueba {

struct PaginaPdf {
    QSizeF tamano;        // points, from the page's MediaBox
    QStringList textos;   // one entry per text block, in drawing order
    QString todo() const { return textos.join(QLatin1Char('\n')); }
};

// The pages of the file in order; empty when the file cannot be read.
QList<PaginaPdf> leerPdf(const QString& ruta);

}  // namespace vk::prueba

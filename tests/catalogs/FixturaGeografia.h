#pragma once
// Helpers of the geography, institution and vaccinator window tests: a list chosen
// from the keyboard, a picture folder of maps, a deeper place.
#include "FixturaCatalogos.h"
#include "GeografiaPrueba.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

namespace vk::prueba {

// Chooses the entry `texto` of a list with the arrow keys, as a user does (the
// list's choice signal fires); false when the list has no such entry.
inline bool elegirConTeclado(QComboBox* lista, const QString& texto)
{
    const int i = lista->findText(texto);
    if (i < 0)
        return false;
    lista->setFocus();
    if (lista->currentIndex() >= i)
        lista->setCurrentIndex(-1);
    for (int n = 0; n <= lista->count() && lista->currentIndex() < i; ++n)
        QTest::keyClick(lista, Qt::Key_Down);
    return lista->currentIndex() == i;
}

// A resource folder with the map pictures named, made for one test; the program
// looks for pictures there while it lives.
struct CarpetaMapas {
    QTemporaryDir dir;
    QByteArray anterior;
    explicit CarpetaMapas(const QStringList& nombres)
    {
        anterior = qgetenv("VAKELOR_RESOURCE_DIR");
        QDir(dir.path()).mkpath(QStringLiteral("Mapas"));
        QImage imagen(8, 8, QImage::Format_RGB32);
        imagen.fill(Qt::white);
        for (const QString& n : nombres)
            imagen.save(dir.filePath(QStringLiteral("Mapas/") + n), "JPG");
        qputenv("VAKELOR_RESOURCE_DIR", dir.path().toUtf8());
    }
    ~CarpetaMapas()
    {
        if (anterior.isEmpty())
            qunsetenv("VAKELOR_RESOURCE_DIR");
        else
            qputenv("VAKELOR_RESOURCE_DIR", anterior);
    }
    QString ruta(const QString& nombre) const { return QDir::cleanPath(dir.filePath(QStringLiteral("Mapas/") + nombre)); }
};

// Under the test municipality (municipioDePrueba): a second subregion "02" (ORIENTE)
// with municipality "002" (RIONEGRO), the locality "0001" (CENTRO, type "B") and
// the area "000001" (EL PRADO) of MEDELLIN.
inline bool lugaresDePrueba()
{
    return municipioDePrueba() &&
           fijar("INSERT INTO tblSubReg (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strNomSubReg) "
                 "VALUES ('057', '01', '05', '02', 'ORIENTE')") &&
           fijar("INSERT INTO tblMpios (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, strNomMpio) "
                 "VALUES ('057', '01', '05', '02', '002', 'RIONEGRO')") &&
           fijar("INSERT INTO tblLocalidades (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, "
                 "strCodLocali, strNomLocali, strCodTipoLocal) VALUES ('057', '01', '05', '01', '001', '0001', "
                 "'CENTRO', 'B')") &&
           fijar("INSERT INTO tblAreas (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, strCodLocali, "
                 "strCodArea, strNomArea) VALUES ('057', '01', '05', '01', '001', '0001', '000001', 'EL PRADO')");
}

}  // namespace vk::prueba

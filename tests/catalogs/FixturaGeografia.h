#pragma once
// Helpers of the geography, institution and vaccinator window tests: a list chosen
// from the keyboard, a picture folder of maps, a deeper place.
#include "FixturaCatalogos.h"
#include "Esquema.h"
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

// A row of `tabla` whose column `columna` holds the code, with every other required
// column given a plain value; the references are not checked while it is written.
inline bool filaSuelta(const QString& tabla, const QString& columna, const QString& codigo)
{
    const Tabla* t = buscarTabla(tabla);
    if (!t)
        return false;
    QStringList cols, marcas;
    QVariantList valores;
    int n = 0;
    for (const Columna& c : t->columnas()) {
        const bool clave = t->clavePrimaria().contains(c.nombre);
        if (c.nombre.compare(columna, Qt::CaseInsensitive) != 0 && !c.noNula && !clave)
            continue;
        if (c.tipo == TipoColumna::Autonumerico)
            continue;
        cols.append(c.nombre);
        marcas.append("?");
        ++n;
        if (c.nombre.compare(columna, Qt::CaseInsensitive) == 0)
            valores.append(codigo);
        else if (c.tipo == TipoColumna::Texto || c.tipo == TipoColumna::Memo)
            valores.append(QString::number(n).left(qMax(1, c.largo)));
        else if (c.tipo == TipoColumna::Logico)
            valores.append(false);
        else
            valores.append(n);
    }
    const bool servidor = gConexion.esServidor();
    if (!fijar(servidor ? "SET session_replication_role = replica" : "PRAGMA foreign_keys = OFF"))
        return false;
    const bool ok = fijar(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabla, cols.join(", "), marcas.join(", ")),
                          valores);
    return fijar(servidor ? "SET session_replication_role = origin" : "PRAGMA foreign_keys = ON") && ok;
}

}  // namespace vk::prueba

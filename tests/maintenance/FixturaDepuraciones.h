/*
 * Inserts the few rows of persons, doses and vaccine catalogue that a purge or repair needs to
 * have something to work on. The builders send their statements through `fijar` on the shared
 * connection, which must therefore be open first; a refused insert prints a warning and comes back
 * as false.
 */
#pragma once
// Persons, doses and the vaccine with its procedure that the purge and repair
// tests of the utilities build on, over the session fixture.
#include "FixturaSesion.h"

#include <QVariant>

namespace vk::prueba {

// The type comes before the document in the parameters, while the insert binds the document first.
// A null QVariant as `embarazada` stores NULL, which is not the same as the default false.
inline bool persona(const QString& tipo, const QString& doc, const QString& sexo = QStringLiteral("F"),
                    const QVariant& embarazada = false)
{
    return fijar(QStringLiteral("INSERT INTO tblUsuarios (strNumDoc, strCodTipoId, strNombre1, strApellido1, dtmFecNac, "
                                "strUnidadMediEdad, intValorEdad, strSexo, logEmbarazada, logUsrActivo) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {doc, tipo, QStringLiteral("ANA"), QStringLiteral("PEREZ"), QStringLiteral("2000/01/02"),
                  QStringLiteral("1"), 13, sexo, embarazada, true});
}

// Vaccine, procedure and institution are fixed, so `apli` and `numero` tell the doses of one
// person apart. The pregnancy flag defaults to NULL here.
inline bool dosis(const QString& tipo, const QString& doc, const QString& apli, int numero, bool aplicada,
                  const QString& fecha = QStringLiteral("2013/07/05"), const QVariant& embarazada = QVariant())
{
    return fijar(QStringLiteral("INSERT INTO tblHistoria_Vac (strCodPrestador, strNumDoc, strCodTipoId, strCodVacuna, "
                                "strCodTipoApli, intValorApli, logAplic, strFechaVacuna, strCodProc, "
                                "dblValorProcedimiento, strNomVacunador, strCodEtnia, strCodGrupoPob, intValorEdad, "
                                "strUnidadMediEdad, strCodTipoUsr, logEmbarazada) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {QStringLiteral("050010000001"), doc, tipo, QStringLiteral("BCG01"), apli, numero, aplicada, fecha,
                  QStringLiteral("993102"), 1500.5, QStringLiteral("LUISA"), 6, 5, 13, QStringLiteral("1"),
                  QStringLiteral("2"), embarazada});
}

// The && chain stops at the first refused insert. The procedure and both diagnoses go in before
// the two rows that link them.
inline bool vacunaYProcedimiento()
{
    return fijar("INSERT INTO tblVacunas (strCodVacuna, strNomVacuna) VALUES (?, ?)", {"BCG01", "BCG"}) &&
           fijar("INSERT INTO tblProcedimientos (strCodProc, strNomProc) VALUES (?, ?)", {"993102", "VACUNACION BCG"}) &&
           fijar("INSERT INTO tblDiagnosticos (strCodDiagnostico, strNomDiagnostico) VALUES (?, ?)",
                 {"Z271", "NECESIDAD DE INMUNIZACION"}) &&
           fijar("INSERT INTO tblDiagnosticos (strCodDiagnostico, strNomDiagnostico) VALUES (?, ?)",
                 {"Z230", "NECESIDAD DE INMUNIZACION CONTRA EL COLERA"}) &&
           fijar("INSERT INTO tblDiagnosticosXProcedim (strCodProc, strCodDiagnostico) VALUES (?, ?)",
                 {"993102", "Z271"}) &&
           fijar("INSERT INTO tblDiagnosticosXProcedim (strCodProc, strCodDiagnostico) VALUES (?, ?)",
                 {"993102", "Z230"});
}

}  // namespace vk::prueba

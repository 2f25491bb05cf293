#pragma once
// The registry tables an exchange import stages and moves, and the name of each
// one's staging table: one set shared by the import's checks and its transfer
// procedures.
#include <QString>

namespace vk::TablasImportacion {

inline const QString kUsuarios = QStringLiteral("tblUsuarios");
inline const QString kHistoria = QStringLiteral("tblHistoria_Vac");
inline const QString kDosis = QStringLiteral("tblResumenVacXVac");
inline const QString kBiol = QStringLiteral("tblResumen_MoviXBiol");
inline const QString kJer = QStringLiteral("tblResumen_MoviXJer");
inline const QString kEsqTer = QStringLiteral("tblResumen_EsqTer");

// The column, after the user tag of each staging table and in the rejected lines
// (tbl_ErroresImportacion), that holds the number of the file's line a row came
// from (the first line is 1): the rejected lines are listed in the file's order,
// whichever check refused them. The staged rows' own columns and the transfers
// never include it.
inline const QString kLineaArchivo = QStringLiteral("lngLinea");

// A table's staging table: where the lines of a file wait for their checks.
inline QString importDe(const QString& tabla)
{
    return tabla + QStringLiteral("_import");
}

}  // namespace vk::TablasImportacion

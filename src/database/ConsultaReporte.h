#pragma once
// The rows of a report, read from the database: the statement is built from the
// report definition (tables, joins, fixed filters, the user's rows, order) and the
// control's selection, with every value bound as a parameter and every table and
// column name taken from the definition or the selection's fields, checked as plain
// identifiers. One statement serves both engines.
#include "Conexion.h"
#include "reportes/FuenteDatosReporte.h"

#include <QHash>

namespace vk {

class ConsultaReporte : public reportes::FuenteDatosReporte {
public:
    explicit ConsultaReporte(Conexion& conexion = gConexion);

    bool recorrer(const reportes::DefinicionReporte& def, const reportes::Seleccion& seleccion, const QString& usuario,
                  const std::function<bool(const QVariantList&)>& visitante) override;

    // The statement the report runs and the values bound to it; false (with *error)
    // when the selection names a field the report does not read.
    bool construir(const reportes::DefinicionReporte& def, const reportes::Seleccion& seleccion, const QString& usuario,
                   QString* sql, QVariantList* valores, QString* error);

private:
    // Kinds of the columns of a table (lower-case names); empty when the table is unknown.
    const QHash<QString, reportes::TipoDato>& columnasDe(const QString& tabla);
    Conexion& c_;
    QHash<QString, QHash<QString, reportes::TipoDato>> columnas_;
};

// Makes the shared connection the source of every report control.
void instalarFuenteReportes();

}  // namespace vk

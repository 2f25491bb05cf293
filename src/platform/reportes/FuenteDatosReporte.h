#pragma once
// Where a report's rows come from. The report engine lives below the database layer,
// so it reads rows through this interface; the database layer provides the one that
// runs the report's query on the program's connection (ConsultaReporte.h), and tests
// may provide rows of their own.
#include "DefinicionReporte.h"
#include "SeleccionReporte.h"

#include <QString>
#include <QVariantList>
#include <functional>

namespace vk::reportes {

class FuenteDatosReporte {
public:
    virtual ~FuenteDatosReporte() = default;
    // Walks the rows that the definition reads, kept by the selection and, when the
    // definition names its user column, only the user's rows; the visitor gets the
    // values of def.camposLeidos() in that order and returns false to stop.
    // On failure returns false with Err() holding the reason.
    virtual bool recorrer(const DefinicionReporte& def, const Seleccion& seleccion, const QString& usuario,
                          const std::function<bool(const QVariantList&)>& visitante) = 0;
};

// The source every report control uses unless it is given one of its own (not owned).
FuenteDatosReporte* fuenteReportes();
void establecerFuenteReportes(FuenteDatosReporte* fuente);

}  // namespace vk::reportes

#pragma once
// The lot list that the recalculation and report windows fill from the kardex.
#include <QString>

class QComboBox;

namespace vk::ModInsumos {

// Fills the list with the distinct non-empty lot numbers of the lot headers, by
// number: of the institution when given (and then of the product and the sector
// when each is given); without institution, of the product when given, and then of
// the sector when given. Failure: "ModReportes(CargarLotesKardex)", false.
bool CargarLotesKardex(QComboBox* lista, const QString& ips, const QString& producto, const QString& sector);

}  // namespace vk::ModInsumos

#pragma once
// The supply and lot lists of the purge window: they fill the list they are given
// and show nothing but a failure.
#include <QString>
#include <optional>

class QComboBox;

namespace vk {

// Every biological (its name after a blank) and every other supply that has a lot
// in the sector at any institution, with a balance of exactly 0 when `soloCero`;
// each item carries its code. Failure: "frmDepurarInfo(CargarInsumos_SaldosCero)".
bool Cargar_Insumos(QComboBox* lista, const QString& sector, bool soloCero);

// The lot numbers of the product at the institution in the sector (with a balance
// of 0 or less when `soloCero`); how many were loaded (none: the list stays empty,
// and the window says "No existen lotes con Saldo = 0, de este insumo"). Nothing on
// a failure, reported at "ModGeneral(CargarLotesSaldosCero)".
std::optional<qsizetype> CargarLotesSaldosCero(QComboBox* lista, const QString& ips, const QString& producto,
                                               const QString& sector, bool soloCero);

}  // namespace vk

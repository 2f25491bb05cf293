// The clean-up procedures the month closing and the clean-up of temporary data
// run. What each should remove was never settled, so each is registered under
// its name, takes no parameters, removes nothing and succeeds (returning no
// rows): the callers' runs go on, and no row is lost on a guess.
#include "Ejecucion.h"

namespace vk::procedimientos {

namespace {

Definicion limpieza(const char* nombre)
{
    return {QString::fromUtf8(nombre), {}, [](Conexion&, const Valores&) { return true; }, true};
}

const Definicion kMvtoBiol = limpieza("sp_EliminarRegsInconsistentes_MvtoBiol");
const Definicion kMvtoJer = limpieza("sp_EliminarRegsInconsistentes_MvtoJer");
const Definicion kHistorias = limpieza("sp_EliminarRegsInconsistentes_Historias");
const Definicion kDosis1 = limpieza("sp_EliminarRegsInconsistentes_Dosis_1");
const Definicion kDosis2 = limpieza("sp_EliminarRegsInconsistentes_Dosis_2");

}  // namespace

void definicionesMantenimiento(QList<const Definicion*>& d)
{
    d << &kMvtoBiol << &kMvtoJer << &kHistorias << &kDosis1 << &kDosis2;
}

}  // namespace vk::procedimientos

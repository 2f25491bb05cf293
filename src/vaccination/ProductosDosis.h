#pragma once
// The product questions of dose entry: which vaccines the entry lists offer, which
// biologicals contain a vaccine, which application types a vaccine has, whether a
// route belongs to a biological and a site to a route, and the default route and
// site. Lists hold names as item text and codes as item data.
#include <QString>

class QComboBox;

namespace vk::ModUsrVacunacion {

// The vaccines offered for data entry (logppal), by name.
bool CargarVacunasPpales(QComboBox* lista);
// The biologicals that contain the vaccine.
bool CargarComboBiol(const QString& codVacuna, QComboBox* lista);
// "R. NACIDO" (A), "DOSIS" (D), "REFUERZO" (R) as the vaccine has applications of
// each kind; leaves the three counts in gVacCantAdicionales, gVacCantDosis and
// gVacCantRefuerzos (0 and an empty list for an unknown vaccine).
bool CargarComboTipoAplicacion(const QString& codVacuna, QComboBox* lista);
// The route is allowed for the biological (tblViasAplicacionVac keeps biological codes).
bool Via_Correcta(const QString& codBiol, const QString& codVia);
// The site is allowed for the route.
bool Sitio_Correcto(const QString& codVia, const QString& codSitio);
// Names of the biological's default route and of the route's default site; "" when
// there is none or it is missing from its catalogue.
QString TraerViaPredeterminada(const QString& codBiol);
QString TraerSitioPredeterminado(const QString& codVia);

}  // namespace vk::ModUsrVacunacion

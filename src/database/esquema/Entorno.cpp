// The installation's environment: one row, no key, written without a WHERE.
#include "Esquema.h"

namespace vk::esquema {

namespace {
QString s(const char* t) { return QString::fromUtf8(t); }
}  // namespace

void tablasEntorno(QList<Tabla>& t)
{
    t.append(Tabla(s("tblEntornoSis"))
                 .texto(s("strNomInst"), 200)
                 // Database version date "yyyy/MM/dd"; the login refuses an older one.
                 .texto(s("strFecha_BD"), 10)
                 // NULL or false: the what's-new window is still to be shown.
                 .logico(s("logNoMostrarNew"))
                 .texto(s("strRutaDatos"), 255)
                 .entero(s("intAñoUltimaAct"))
                 .entero(s("intMesUltimaAct"))
                 // The installation's place (captured at first run, shown by the
                 // institution-data window).
                 .texto(s("strCodPais"), 3)
                 .texto(s("strNomPais"), 50)
                 .texto(s("strCodDepto"), 2)
                 .texto(s("strNomDepto"), 50)
                 .texto(s("strCodMpio"), 3)
                 .texto(s("strNomMpio"), 50)
                 // Contact data of the institution.
                 .texto(s("strTelefonos"), 50)
                 .texto(s("strFax"), 20)
                 .texto(s("strEmail"), 100)
                 .texto(s("strResponsable"), 100)
                 // Age limits (years) within which a woman may be recorded as pregnant.
                 .entero(s("intEdadMinEmbarazo"))
                 .entero(s("intEdadMaxEmbarazo")));
}

}  // namespace vk::esquema

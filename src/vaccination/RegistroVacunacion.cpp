/*
 * Joins and splits the three-box dates of the person and the dose, in year, month, day order,
 * through unirFecha.
 */
#include "RegistroVacunacion.h"

#include "Fechas.h"

namespace vk {

QString PacienteActual::fechaNacimiento() const
{
    return unirFecha(txtAno_Nac, txtMes_Nac, txtDia_Nac);
}

void PacienteActual::ponerFechaNacimiento(const QString& fecha)
{
    const QStringList partes = fecha.split(QLatin1Char('/'));
    // Anything but three parts leaves the boxes untouched: "2020/05" changes nothing, "2020/05/07"
    // fills all three.
    if (partes.size() != 3)
        return;
    txtAno_Nac = partes[0];
    txtMes_Nac = partes[1];
    txtDia_Nac = partes[2];
}

QString DosisActual::fechaAplicacion() const
{
    return unirFecha(txtAno_Aplica, txtMes_Aplica, txtDia_Aplica);
}

}  // namespace vk

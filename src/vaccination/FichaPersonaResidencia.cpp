// The residence of the vaccination window's person record: country, department,
// municipality, zone, locality and area, on the geography cascade.
//
// These lists differ from the cascade's default steps: a list left is only taken
// (its code, found by the name it shows), and what hangs from it is emptied and
// forgotten only when its text changed since it took the focus; the list below is
// loaded when it takes the focus, not when the one above is left. The localities
// come by the zone chosen, and an area chosen without a locality gives its
// locality. The record's codes (gUsrCodPais … gCodArea) are the cascade's, copied
// both ways around each step, since the loads of a person and the dose entry read
// and write them there.
#include "FichaPersona.h"
#include "VentanaVacunacion.h"
#include "ui_frmUsuarios.h"

#include "frmUsuariosAyudas.h"

#include "AyudasVentana.h"
#include "AyudasVentanasVacunas.h"
#include "Consultas.h"
#include "Listas.h"
#include "ModActuali_tblBasicas.h"

#include <QRadioButton>

namespace vk {

using namespace usuarios;
using N = NivelGeo;

void FichaPersona::prepararResidencia()
{
    using Salida = CascadaGeografica::Salida;
    using CodigoDe = CascadaGeografica::CodigoDe;
    geo_.mostrar(N::Pais, ui->cmbPais);
    geo_.mostrar(N::Depto, ui->cmbDepto);
    geo_.mostrar(N::Mpio, ui->cmbMpio);
    geo_.mostrar(N::Locali, ui->cmbLocali);
    geo_.mostrar(N::Area, ui->cmbArea);
    // Taken: the code of the name shown; nothing is forgotten or loaded. Changed:
    // the lists named are emptied (recargarDebajo).
    geo_.reglas(N::Pais, Salida{CodigoDe::Nombre, {}, false, false, {}, {N::Depto, N::Mpio, N::Locali, N::Area}});
    geo_.reglas(N::Depto, Salida{CodigoDe::NombreConPadre, {}, false, false, {}, {N::Mpio, N::Locali, N::Area}});
    geo_.reglas(N::Mpio, Salida{CodigoDe::NombreConPadre, {}, false, false, {}, {N::Locali, N::Area}});
    geo_.reglas(N::Locali, Salida{CodigoDe::Nombre, {N::Pais, N::Region, N::Depto, N::SubReg, N::Mpio}, false, false,
                                  {}, {N::Area}});
    geo_.reglas(N::Area, Salida{CodigoDe::Nombre, {N::Pais, N::Region, N::Depto, N::SubReg, N::Mpio, N::Locali}, false,
                                false, {}, {}});
}

void FichaPersona::aCascada()
{
    const PacienteActual& p = reg_.paciente;
    geo_.fijar(N::Pais, p.gUsrCodPais);
    geo_.fijar(N::Region, p.gUsrCodRegion);
    geo_.fijar(N::Depto, p.gUsrCodDepto);
    geo_.fijar(N::SubReg, p.gUsrCodSubReg);
    geo_.fijar(N::Mpio, p.gUsrCodMpio);
    geo_.fijar(N::Locali, p.gUsrCodLocali);
    geo_.fijar(N::Area, p.gCodArea);
}

void FichaPersona::desdeCascada()
{
    PacienteActual& p = reg_.paciente;
    p.gUsrCodPais = geo_.codigo(N::Pais);
    p.gUsrCodRegion = geo_.codigo(N::Region);
    p.gUsrCodDepto = geo_.codigo(N::Depto);
    p.gUsrCodSubReg = geo_.codigo(N::SubReg);
    p.gUsrCodMpio = geo_.codigo(N::Mpio);
    p.gUsrCodLocali = geo_.codigo(N::Locali);
    p.gCodArea = geo_.codigo(N::Area);
}

void FichaPersona::enCascada(const std::function<void()>& paso)
{
    aCascada();
    paso();
    desdeCascada();
}

void FichaPersona::cmbPais_LostFocus()
{
    enCascada([this] {
        if (ui->cmbPais->currentText() != gAntPais) {
            geo_.recargarDebajo(N::Pais);
            geo_.olvidar({N::Depto, N::Mpio, N::Locali, N::Area});
        }
        geo_.tomar(N::Pais);
    });
}

void FichaPersona::cmbDepto_GotFocus()
{
    reg_.paciente.gAntDepto = ui->cmbDepto->currentText();
    if (ui->cmbPais->currentText() == gAntPais)
        return;
    enCascada([this] {
        geo_.vaciar({N::Depto});
        geo_.olvidar({N::Depto});
        if (!geo_.codigo(N::Pais).isEmpty() && geo_.conTexto(N::Pais))
            geo_.cargar(N::Depto, {N::Pais});
    });
    gAntPais = ui->cmbPais->currentText();
}

void FichaPersona::cmbDepto_LostFocus()
{
    enCascada([this] {
        if (ui->cmbDepto->currentText() != reg_.paciente.gAntDepto) {
            geo_.recargarDebajo(N::Depto);
            geo_.olvidar({N::Mpio, N::Locali, N::Area});
        }
        geo_.tomar(N::Depto);
    });
}

void FichaPersona::cmbMpio_GotFocus()
{
    PacienteActual& p = reg_.paciente;
    p.gAntMpio = ui->cmbMpio->currentText();
    if (ui->cmbDepto->currentText() == p.gAntDepto && ui->cmbMpio->count() > 0)
        return;
    enCascada([this] {
        geo_.vaciar({N::Mpio});
        geo_.olvidar({N::Mpio});
        if (!geo_.codigo(N::Depto).isEmpty() && !geo_.codigo(N::Pais).isEmpty() && geo_.conTexto(N::Depto))
            geo_.cargar(N::Mpio, {N::Pais, N::Depto});
    });
    p.gAntDepto = ui->cmbDepto->currentText();
}

void FichaPersona::cmbMpio_LostFocus()
{
    PacienteActual& p = reg_.paciente;
    const QString texto = ui->cmbMpio->currentText();
    enCascada([this, &p, &texto] {
        if (texto != p.gAntMpio) {
            desmarcarOpciones({ui->optUrbana, ui->optRural});
            geo_.recargarDebajo(N::Mpio);
            geo_.olvidar({N::Locali, N::Area});
        }
        geo_.tomar(N::Mpio);
    });
    p.gAntMpio = texto;
}

void FichaPersona::zona_Click(const QString& zona)
{
    enCascada([this, &zona] {
        geo_.olvidar({N::Locali, N::Area});
        geo_.vaciar({N::Area});
        // The localities of the zone, by their own loader.
        Cargar_Localidades_Segun_Zona(geo_.lista(N::Locali), geo_.codigo(N::Pais), geo_.codigo(N::Depto),
                                      geo_.codigo(N::Mpio), zona);
    });
}

void FichaPersona::cmbLocali_GotFocus()
{
    reg_.paciente.gAntLocali = ui->cmbLocali->currentText();
}

void FichaPersona::cmbLocali_LostFocus()
{
    enCascada([this] {
        if (ui->cmbLocali->currentText() != reg_.paciente.gAntLocali) {
            geo_.recargarDebajo(N::Locali);
            geo_.olvidar({N::Area});
        }
        geo_.tomar(N::Locali);
    });
}

void FichaPersona::cmbArea_GotFocus()
{
    PacienteActual& p = reg_.paciente;
    const QString locali = ui->cmbLocali->currentText();
    if (locali != p.gAntLocali) {
        enCascada([this] {
            geo_.vaciar({N::Area});
            geo_.olvidar({N::Area});
            geo_.cargar(N::Area, {N::Pais, N::Depto, N::Mpio, N::Locali});
        });
        p.gAntLocali = locali;
    } else if (locali.isEmpty() && ui->cmbArea->count() == 0) {
        // Without a locality, every area of the municipality.
        enCascada([this] { geo_.cargar(N::Area, {N::Pais, N::Depto, N::Mpio}); });
    }
}

void FichaPersona::cmbArea_LostFocus()
{
    PacienteActual& p = reg_.paciente;
    const QString area = ui->cmbArea->currentText();
    if (area.isEmpty())
        return;
    if (ui->cmbLocali->currentText().isEmpty()) {
        // An area chosen without a locality gives its locality, shown among those of
        // its type.
        const Condiciones lugar{{QStringLiteral("strCodPais"), p.gUsrCodPais},
                                {QStringLiteral("strCodRegion"), p.gUsrCodRegion},
                                {QStringLiteral("strCodDepto"), p.gUsrCodDepto},
                                {QStringLiteral("strCodSubReg"), p.gUsrCodSubReg},
                                {QStringLiteral("strCodMpio"), p.gUsrCodMpio}};
        p.gUsrCodLocali = TraerCodigo(QStringLiteral("tblAreas"), QStringLiteral("strCodLocali"),
                                      lugar + Condiciones{{QStringLiteral("strNomArea"), area}});
        const QString tipo = TraerCodigo(QStringLiteral("tblLocalidades"), QStringLiteral("strCodTipolocal"),
                                         lugar + Condiciones{{QStringLiteral("strCodLocali"), p.gUsrCodLocali}});
        CargarComboWHERE(QStringLiteral("tblLocalidades"), lugar + Condiciones{{QStringLiteral("strCodTipolocal"), tipo}},
                         QStringLiteral("strNomLocali"), QStringLiteral("strCodLocali"), ui->cmbLocali);
        const QString nombre = TraerNombre(QStringLiteral("tblLocalidades"), QStringLiteral("strNomLocali"),
                                           lugar + Condiciones{{QStringLiteral("strCodLocali"), p.gUsrCodLocali}});
        mostrarNombre(ui->cmbLocali, nombre);
        p.gAntLocali = nombre;
    }
    enCascada([this] { geo_.tomar(N::Area); });
}

void FichaPersona::releerResidencia()
{
    PacienteActual& p = reg_.paciente;
    enCascada([this] { geo_.releer({N::Pais, N::Depto, N::Mpio}); });
    if (!ui->cmbLocali->currentText().isEmpty())
        cmbLocali_LostFocus();
    // The area as the save has always looked it up: under the place and the locality,
    // without the region and the subregion.
    if (!ui->cmbArea->currentText().isEmpty())
        p.gCodArea = TraerCodigo(QStringLiteral("tblAreas"), QStringLiteral("strCodArea"),
                                 {{QStringLiteral("strCodPais"), p.gUsrCodPais},
                                  {QStringLiteral("strCodDepto"), p.gUsrCodDepto},
                                  {QStringLiteral("strCodMpio"), p.gUsrCodMpio},
                                  {QStringLiteral("strCodLocali"), p.gUsrCodLocali},
                                  {QStringLiteral("strNomArea"), ui->cmbArea->currentText()}});
}

}  // namespace vk

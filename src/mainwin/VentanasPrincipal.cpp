#include "VentanasPrincipal.h"

#include "DescriptoresCatalogos.h"
#include "MenuPrincipal.h"
#include "VentanasVacunas.h"
#include "frmAbout.h"
#include "frmAdmonusrs.h"
#include "frmCambiarContrasena.h"
#include "frmCambiosID.h"
#include "frmCierreMes.h"
#include "frmComoActVersion.h"
#include "frmCoberturas.h"
#include "frmLoNuevo.h"
#include "frmProcesos.h"
#include "frmRedFrio.h"
#include "frmProgramacion.h"
#include "frmReportesProgramacion.h"
#include "frmTransacciones.h"
#include "frmUsuarios.h"
#include "frmUsuariosHistoria.h"
#include "frmBuscarUsr.h"
#include "frmDetallesHistoria.h"
#include "SugeridasYCopia.h"
#include "frmCopiaAplicaciones.h"
#include "frmActualiEdadesEsquemas.h"
#include "frmDuplicidades.h"
#include "frmInconsistenciasHistorias.h"
#include "frmRecalcularDosisAplicadas.h"
#include "frmInsumos.h"
#include "frmRecalcularKardex.h"
#include "frmCantiMinXIPS.h"
#include "frmEPS.h"
#include "frmIPS.h"
#include "frmCitas.h"
#include "frmLocalidades.h"
#include "frmVacunadores.h"
#include "frmRegiones.h"
#include "frmUbicacionGeografica.h"
#include "frmMapa.h"
#include "frmMpios_Riesgo.h"
#include "frmRiesgos_Rangos.h"
#include "frmVarias_Tablas.h"
#include "MapasGeografia.h"

#include "Globales.h"
#include "frmResumenMensual.h"
#include "frmAuditoriaResumenes.h"
#include "frmAjusteRips.h"
#include "frmExportarAnexo2.h"
#include "frmExportacion.h"
#include "frmImpusuarios.h"
#include "frmImportarAnexo2.h"
#include "frmReporteInconsistenciasAnexos2.h"
#include "frmRips_exportar.h"
#include "frmDepurarInfo.h"
#include "frmCambiarDatosAdmin.h"
#include "frmConfig_Reportes.h"

#include <QApplication>
#include <QHash>

namespace vk {

namespace {

template <class T>
FabricaVentana fabrica()
{
    return [](QWidget* padre) { return std::unique_ptr<QDialog>(new T(padre)); };
}

FabricaVentana vacunas(const char* control)
{
    return [control](QWidget* padre) { return crearVentanaVacunas(QLatin1String(control), padre); };
}

// The geography part's windows, and the openers it leaves in other windows.
void instalarAbridoresGeografia()
{
    instalarVentanaGeografia();
    // The appointments window's "..." opens the institutions window.
    establecerAbridorIPS([](QWidget* padre) {
        frmIPS w(padre);
        w.exec();
    });
    // The vaccination window's "..." beside the vaccinators opens their window; the
    // vaccination window refills its list afterwards.
    establecerAbridorVacunacion(Companera::Vacunadores, [](frmUsuarios& w) {
        frmVacunadores v(&w);
        v.exec();
    });
    // The geography windows' "&Mapa" opens the map on their place's point.
    establecerAbridorMapaGeografia([](QWidget* padre, const QString& imagen, const QString& titulo) {
        frmMapa m(imagen, titulo, padre);
        m.exec();
    });
    // The countries' map: the country shown becomes the selection.
    frmVarias_Tablas::establecerAbridorMapaPais(
        [](QWidget* padre, const QString& imagen, const QString& codPais, const QString& nomPais) {
            fijarSeleccionMapa({codPais, {}, {}, {}, {}, {}, {}});
            gTabla = QStringLiteral("tblPaises");
            frmMapa m(imagen, nomPais, padre);
            m.exec();
        });
    // The coverage and risk reports' maps.
    instalarMapaAnalisis();
    // The municipalities window's "&Riesgos...".
    instalarRiesgosMpio();
}

// The summary and audit windows' report buttons open the report window preset.
void abrirReportePreestablecido(int id, const QString& titulo, const PresetReporte& preset, QWidget* padre)
{
    frmConfig_Reportes w(padre, id);
    if (!w.cargada())
        return;
    w.preestablecer(preset);
    w.setWindowTitle(titulo);
    w.exec();
}

void instalarAbridoresReportes()
{
    establecerAbridorReporteResumen([](const SolicitudReporteResumen& s) {
        PresetReporte p;
        p.pais = s.pais;
        p.depto = s.depto;
        p.mpio = s.mpio;
        p.ips = s.ips;
        p.regimen = s.regimen;
        p.admin = s.admin;
        p.codPais = s.codPais;
        p.codDepto = s.codDepto;
        p.codMpio = s.codMpio;
        p.codIPS = s.codIPS;
        p.codRegimen = s.codRegimen;
        p.codAdmin = s.codAdmin;
        p.codRegion = gRepCodRegion;
        p.codSubReg = gRepCodSubReg;
        p.ano = s.ano;
        p.mes = s.mes;
        p.tipo = s.tipo;
        abrirReportePreestablecido(s.id, s.titulo, p, QApplication::activeWindow());
    });
    establecerAbridorReportesAuditoria([](const SolicitudReporte& s, QWidget* padre) {
        PresetReporte p;
        p.pais = s.pais;
        p.depto = s.depto;
        p.mpio = s.mpio;
        p.ips = s.ips;
        p.codPais = s.codPais;
        p.codRegion = s.codRegion;
        p.codDepto = s.codDepto;
        p.codSubReg = s.codSubReg;
        p.codMpio = s.codMpio;
        p.codIPS = s.codIPS;
        p.ano = s.ano;
        p.mes = s.mes;
        abrirReportePreestablecido(s.id, s.titulo, p, padre);
    });
}

// Each part of the program adds its windows here as it is built.
const QHash<QString, FabricaVentana>& registro()
{
    // Openers that windows of other parts call.
    static const bool abridores =
        (instalarAbridoresGeografia(), instalarAuditoriaResumenes(), instalarAbridoresReportes(), true);
    Q_UNUSED(abridores);
    // The flat-file import of the vaccination and programming windows.
    static const bool importaciones =
        (instalarImportacionVacunacion(), establecerAbridorImportarPoblacion(abrirImportacionPoblacion), true);
    Q_UNUSED(importaciones);
    static const QHash<QString, FabricaVentana> r = {
        // information windows of the main window
        {QStringLiteral("frmAbout"), fabrica<frmAbout>()},
        {QStringLiteral("frmLoNuevo"), fabrica<frmLoNuevo>()},
        {QStringLiteral("frmComoActVersion"), fabrica<frmComoActVersion>()},
        // vaccine, schedule-definition and age-group catalogues: their opener sets
        // the parameters each reads
        {QStringLiteral("frmVacunas"), vacunas("mnuVacu")},
        {QStringLiteral("frmEsquemasTerminados"), vacunas("mnuEsqTerEdad")},
        {QStringLiteral("frmGruposEdad_todos"), vacunas("mnuGEG")},
        {QStringLiteral("frmGruposEdadXVac"), vacunas("mnuGrupE")},
        // security
        {QStringLiteral("frmProcesos"), fabrica<frmProcesos>()},
        {QStringLiteral("frmAdmonusrs"), fabrica<frmAdmonusrs>()},
        {QStringLiteral("frmCambiarContrasena"), fabrica<frmCambiarContrasena>()},
        {QStringLiteral("frmTransacciones"), fabrica<frmTransacciones>()},
        {QStringLiteral("frmCambiosID"), fabrica<frmCambiosID>()},
        // vaccination
        {QStringLiteral("frmUsuarios"),
         [](QWidget* padre) {
             instalarHistoriaVacunacion();
             instalarBusquedaUsuarios();
             instalarDetallesHistoria();
             instalarSugeridasYCopia();
             return std::unique_ptr<QDialog>(new frmUsuarios(padre));
         }},
        // copy of applications for every person (the menu item prepares the mass copy)
        {QStringLiteral("frmCopiaAplicaciones"), fabrica<frmCopiaAplicaciones>()},
        // batch corrections of the registry
        {QStringLiteral("frmActualiEdadesEsquemas"), fabrica<frmActualiEdadesEsquemas>()},
        {QStringLiteral("frmDuplicidades"), fabrica<frmDuplicidades>()},
        {QStringLiteral("frmInconsistenciasHistorias"), fabrica<frmInconsistenciasHistorias>()},
        {QStringLiteral("frmRecalcularDosisAplicadas"), fabrica<frmRecalcularDosisAplicadas>()},
        // cold chain
        {QStringLiteral("frmRedFrio"), fabrica<frmRedFrio>()},
        // supplies
        {QStringLiteral("frmCierreMes"), fabrica<frmCierreMes>()},
        // population, programming and coverage series; the reports window reads
        // its report id (71 to 78) as it loads
        {QStringLiteral("frmProgramacion"), fabrica<frmProgramacion>()},
        {QStringLiteral("frmCoberturas"), fabrica<frmCoberturas>()},
        {QStringLiteral("frmReportesProgramacion"), fabrica<frmReportesProgramacion>()},
        // supplies kardex
        {QStringLiteral("frmInsumos"), fabrica<frmInsumos>()},
        {QStringLiteral("frmRecalcularKardex"), fabrica<frmRecalcularKardex>()},
        // geography, insurers, institutions, vaccinators and minimum stock
        {QStringLiteral("frmUbicacionGeografica"),
         [](QWidget* padre) { return crearVentanaCatalogo(gOpcionMenu, padre); }},
        {QStringLiteral("frmRegiones"), fabrica<frmRegiones>()},
        {QStringLiteral("frmLocalidades"), fabrica<frmLocalidades>()},
        // coverage ranges per vaccine, with the class colours and thresholds
        {QStringLiteral("frmRiesgos_Rangos"), fabrica<frmRiesgos_Rangos>()},
        {QStringLiteral("frmIPS"), fabrica<frmIPS>()},
        {QStringLiteral("frmEPS"), fabrica<frmEPS>()},
        {QStringLiteral("frmVacunadores"), fabrica<frmVacunadores>()},
        {QStringLiteral("frmCantiMinXIPS"), fabrica<frmCantiMinXIPS>()},
        // monthly summaries
        {QStringLiteral("frmResumenMensual"), fabrica<frmResumenMensual>()},
        // summary audit
        {QStringLiteral("frmAuditoriaResumenes"), fabrica<frmAuditoriaResumenes>()},
        // adjustment of service records
        {QStringLiteral("frmAjusteRips"), fabrica<frmAjusteRips>()},
        // national annex
        {QStringLiteral("frmExportarAnexo2"), fabrica<frmExportarAnexo2>()},
        // comma-separated export of one exchanged table (the opener sets gTablaImpExp)
        {QStringLiteral("frmExportacion"), fabrica<frmExportacion>()},
        // comma-separated import into one exchanged table (the opener sets gTablaImpExp)
        {QStringLiteral("frmImpusuarios"), fabrica<frmImpusuarios>()},
        // annex import and the inconsistencies of the annexes
        {QStringLiteral("frmImportarAnexo2"), fabrica<frmImportarAnexo2>()},
        {QStringLiteral("frmReporteInconsistenciasAnexos2"), fabrica<frmReporteInconsistenciasAnexos2>()},
        // periodic exports; the window reads its mode as it loads
        {QStringLiteral("frmRips_exportar"), fabrica<frmRips_exportar>()},
        // purges of old or obsolete data; the window reads the kind as it loads
        {QStringLiteral("frmDepurarInfo"), fabrica<frmDepurarInfo>()},
        // homologation of codes and mass changes of persons' data
        {QStringLiteral("frmCambiarDatosAdmin"), fabrica<frmCambiarDatosAdmin>()},
        // the report window: it reads its report number as it loads
        {QStringLiteral("frmConfig_Reportes"), [](QWidget* padre) { return crearVentanaReportes(padre); }},
    };
    return r;
}

}  // namespace

const FabricaVentana* fabricaVentana(const QString& nombre)
{
    const auto& r = registro();
    const auto it = r.constFind(nombre);
    return it == r.constEnd() ? nullptr : &it.value();
}

QStringList ventanasDisponibles()
{
    QStringList l = registro().keys();
    l.sort();
    return l;
}

bool itemDisponible(const ItemMenu& item)
{
    if (item.esMenu || item.esSeparador())
        return true;
    if (item.ventana.isEmpty())
        return item.trabajo != Trabajo::Ninguno;
    // The geography window comes with its part of the program, which adds it to
    // the list above as it provides it to the catalogue descriptors.
    if (item.ventana == QLatin1String("frmUbicacionGeografica"))
        return fabricaVentana(item.ventana) != nullptr;
    return buscarDescriptorCatalogo(item.control) != nullptr || fabricaVentana(item.ventana) != nullptr;
}

std::unique_ptr<QDialog> crearVentanaItem(const ItemMenu& item, QWidget* padre)
{
    registro();  // the openers of the geography part are installed with the list
    // The generic catalogue windows are made from their descriptor.
    if (buscarDescriptorCatalogo(item.control))
        return crearVentanaCatalogo(item.control, padre);
    if (const FabricaVentana* f = fabricaVentana(item.ventana))
        return (*f)(padre);
    return nullptr;
}

}  // namespace vk

// The journal export's processing object: the export settings record with
// its defaults, the company values that choose the settings set, the
// access object every database operation runs through, the readers of the
// accounting product's master files and of the default settings file
// (siwake.prg), and the bridge to the accounting product.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "t020/T020Types.h"
#include "win/process.h"
#include "wlib/convymd.h"

struct StCOMPINFO;
struct StBSETTINFO;
class ClT020Access;

class ClT020Proc {
 public:
  ClT020Proc();
  ~ClT020Proc();
  ClT020Proc(const ClT020Proc&) = delete;
  ClT020Proc& operator=(const ClT020Proc&) = delete;

  int Init();
  int ResetSettings();
  void FormatYmd(double date, char* out);

  // Forwarders to the access object (-10007 for a null pointer).
  int GetTaishou(long fromYm, long toYm, StT020TAISHOUINFO** out);
  int UpdateCompt();
  int GetSystemSsett(StT020SSETTINFO** out);
  int GetFreeSsett(StT020SSETTINFO** out);
  int UpdateSsett(const StT020SSETTINFO* row, DATE time);
  int GetBumon(StT020BUMONINFO** out);
  int UpdateBsett(const StT020BUMONINFO* row, DATE time);
  int InsertBsett(const StBSETTINFO* row, DATE time);
  int DeleteAllBsett();
  // The department mapping rows again for the payroll departments there
  // are now, with their mapped codes and names; rows of departments that
  // are gone are dropped. Runs inside the caller's transaction: 0, or the
  // first failing read or write (the caller rolls back).
  int RefreshBsett();
  int SsettCount();
  int SupplyBsett();
  int GetSiwakePay(StT020SIWAKEINFO** out, long key1, long key2);
  int GetSiwakeBonus(StT020SIWAKEINFO** out, long key);
  int GetSiwakeAjust(StT020SIWAKEINFO** out, const char* date);
  int GetTekiyo(long shainType, long shikyu, long eigyo, long gyoushu, long kari, long kariHojo, long kashi,
                long kashiHojo, char* out);
  int GetNotExistFreeSsett(int** out);
  int GetNotExistFreeItem(int** out);

  // Master exchange files of the exchange folder.
  int ReadKamoku(StT020KAMOKU** out);
  int ReadBumon(StT020KBUMON** out);
  int ReadTaxMethod(int32_t* method, int32_t* rounding);
  int ReadKaishaLine(const char* folder, char* out);
  // Default journal settings from siwake.prg.
  int RestoreSsett(int seizoGenka);
  int SupplySsett(int seizoGenka);
  // The rows of siwake.prg at `path`: 0, -10026 missing, -10025 malformed
  // (the detail names the section); *count 0 when it has no SSETT section.
  static int ReadPrg(const char* path, int seizoGenka, StT020PRGREC** rows, long* count);
  // The siwake.prg authored with the library, written into the program
  // folder when it is not there as authored; 0 or -10015.
  static int InstallDefaults();
  static const std::string& AuthoredPrg();  // CP932

  // The bridge to the accounting product.
  int LaunchBridgeProcess();
  void EndBridgeProcess();
  int SendBridgeRequest(int32_t code);
  int PrepareLink1(const char* product);
  int PrepareLink2(const char* product);
  int SelectData(int enabled, char* dataId, const char* product);
  int OpenData(int enabled, const char* dataId, const char* product);
  int MakeMasterData(int enabled, const char* product, const char* folder);
  int TransferSiwake(int enabled, const char* product, const char* path, char* out);
  int Login(int* signedIn, const char* product);
  void Logout(int* signedIn);
  int CheckLinkProduct();
  int EndLink();
  int CheckLedvioInstall(int n);
  int GetLedvioVersion();
  int IsLedvioInstalled();
  static CString BridgeClass();
  static CString BridgeProgram();
  // How the bridge program is started (CreateProcess by default) and how
  // long its window is waited for (10 s by default).
  using Launcher = std::function<BOOL(const char* path, PROCESS_INFORMATION* pi)>;
  static void SetBridgeLauncher(Launcher launcher);
  static void SetBridgeWait(unsigned milliseconds);

  // State the dialogs and step 2 read and set.
  StT0200001 m_rec{};
  HWND m_hOwner = nullptr;
  int32_t m_gengo = 0;
  int32_t m_direct = 0;
  char m_directFolder[261] = {};
  int32_t m_ledvioFormat = 0;
  int32_t m_fromCompany = 0;
  const StCOMPINFO& Company() const { return *m_comp; }
  StCOMPINFO& Company() { return *m_comp; }
  long Eigyo() const;
  long Gyoushu() const;
  ClT020Access* Access() { return m_access.get(); }
  // The folder of the default journal file: the user's documents.
  CString DefaultFolder() const;
  // A master exchange file's path in the exchange folder.
  std::string Master(const char* name) const;

 private:
  int LoadCompanySettings(int* complete);
  int Request(int32_t code, const char* key, const char* t1, const char* t2, StT020BRIDGEREC* back, bool store = true);
  HWND BridgeWindow() const;

  std::unique_ptr<StCOMPINFO> m_comp;
  std::unique_ptr<ClT020Access> m_access;
  CConvYmd m_conv;
  PROCESS_INFORMATION m_bridge{};
  bool m_bridgeTried = false;
};

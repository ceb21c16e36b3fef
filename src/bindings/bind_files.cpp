#include "bindings/areas.h"
#include "framework/data/crypt.h"
#include "framework/data/encrypt.h"
#include "framework/data/file_helper.h"
#include "framework/data/i18n_helper.h"
#include "framework/data/path_helper.h"

using namespace engine;

namespace {

void BindPaths(ScriptApi& api) {
    using enum EnumI18nType;
    api.Enum<EnumI18nType>("EnumI18nType", {{"kDefault", kDefault},
                                            {"kZh_cn", kZh_cn},
                                            {"kEn_us", kEn_us},
                                            {"kAr", kAr},
                                            {"kJp", kJp},
                                            {"kZh_tw", kZh_tw},
                                            {"kBr", kBr}});
    api.Namespace("I18nHelper")
        .Variable("s_curLang", &I18nHelper::s_curLang)
        .Function("GetCurLangFolder(language)", &I18nHelper::GetCurLangFolder)
        .Function("SwitchLang(language)", &I18nHelper::SwitchLang);
    api.ValueClass<ResFile>("ResFile")
        .Property("FullPath", &ResFile::FullPath)
        .Property("FileName", &ResFile::FileName);
    api.Namespace("PathHelper")
        .Property("DataPath", &PathHelper::DataPath)
        .Property("PatchPath", &PathHelper::PatchPath)
        .Property("DownloadPath", &PathHelper::DownloadPath)
        .Property("AppContentPath", &PathHelper::AppContentPath)
        .Function("FullPathForFileName(name)", &PathHelper::FullPathForFileName)
        .Function("AddSearchPath(path, isFront)", &PathHelper::AddSearchPath)
        .Function("AddI18nPath(path1, path2, isFont)",
                  [](const std::string& path1, const std::string& path2, bool isFont) {
                      PathHelper::AddI18nPath(path1, path2, isFont);
                  })
        .Function("AddI18nPath(path1, isFont)",
                  [](const std::string& path1, bool isFont) { PathHelper::AddI18nPath(path1, isFont); })
        .Function("AddPatchHash(path)", &PathHelper::AddPatchHash)
        .Function("PurgeCachedEntries", &PathHelper::PurgeCachedEntries)
        .Function("GetSearchPath", [] { return PathHelper::GetSearchPath(); })
        .Function("IsLangExist(language)", &PathHelper::IsLangExist);
}

void BindFileHelper(ScriptApi& api) {
    api.Namespace("FileHelper")
        .Function("IsFileExist(path)", &FileHelper::IsFileExist)
        .Function("IsFolderExits(path)", &FileHelper::IsFolderExits)
        .Function("GetSuffix(path)", &FileHelper::GetSuffix)
        .Function("GetFilePath(path)", &FileHelper::GetFilePath)
        .Function("GetFileName(path)", &FileHelper::GetFileName)
        .Function("ReadFile(path)", &FileHelper::ReadFile)
        .Function("ReadText(path)",
                  [](const std::string& path) { return std::string(AsText(FileHelper::ReadFile(path))); })
        .Function("WriteFile(bytes, path)", &FileHelper::WriteFile)
        .Function("WriteToFile(path, text)", &FileHelper::WriteToFile)
        .Function("CopyFile(source, target)", &FileHelper::CopyFile)
        .Function("MoveFileSync(source, target)", &FileHelper::MoveFileSync)
        .Function("DelFile(path)", &FileHelper::DelFile)
        .Function("DelDir(path)", &FileHelper::DelDir)
        .Function("CreateNewFolder(path)",
                  [](const std::string& path) { return FileHelper::CreateNewFolder(path); })
        .Function("GetFolders(path)", &FileHelper::GetFolders)
        .Function("DirSize(path)", &FileHelper::DirSize);
}

void GenerateKeyPair(ScriptOut privateKey, ScriptOut publicKey) {
    std::string secret, shown;
    Encrypt::RSAGenerateKey(secret, shown);
    privateKey.WriteText(secret);
    publicKey.WriteText(shown);
}

void BindCiphers(ScriptApi& api) {
    api.Namespace("Crypt")
        .Function("desencode(key, text)", &Crypt::desencode)
        .Function("desdecode(key, text)", &Crypt::desdecode)
        .Function("randomkey", &Crypt::randomkey)
        .Function("dhexchange(key)", &Crypt::dhexchange)
        .Function("dhsecret(privateKey, publicKey)", &Crypt::dhsecret)
        .Function("powmodp(base, exponent)", &Crypt::powmodp)
        .Function("push64(number)", &Crypt::push64)
        .Function("read64(bytes)", &Crypt::read64)
        .Function("hmac64(text, key)", &Crypt::hmac64)
        .Function("hashkey(text)", &Crypt::hashkey);
    api.Namespace("Encrypt")
        .Function("RSAGenerateKey(privateKey, publicKey)", &GenerateKeyPair)
        .Function("RSAEncrypt(data, publicKey)", &Encrypt::RSAEncrypt)
        .Function("RSADecrypt(data, privateKey)", &Encrypt::RSADecrypt)
        .Function("DESEncrypt(data, key, vector)", &Encrypt::DESEncrypt)
        .Function("DESDecrypt(data, key, vector)", &Encrypt::DESDecrypt);
}

}  // namespace

void BindFiles(ScriptApi& api) {
    BindPaths(api);
    BindFileHelper(api);
    BindCiphers(api);
}

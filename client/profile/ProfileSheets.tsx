// The bodies of the profile screen's bottom sheet, one per sheet key, and the "profile" sheet itself.
import type { ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { usePreferences } from '@/api/account';
import { useAuth } from '@/api/auth';
import { InfoRow, SectionTitle, typography, useTheme } from '@/design';
import { ConnectionsCard } from '@/pairing';
import { AccountSheet } from './account/AccountSheet';
import { DevicesSheet } from './account/DevicesSheet';
import { LoginHistorySheet } from './account/LoginHistorySheet';
import { LookupSheet } from './appearance/LookupSheet';
import { ThemeSheet } from './appearance/ThemeSheet';
import { DesktopSheet } from './desktop/DesktopSheet';
import { FeedbackSheet } from './feedback/FeedbackSheet';
import type { SheetKey } from './identity';
import { AppLanguageSheet } from './languages/AppLanguageSheet';
import { LearningProfileGrid, LearningProfilesSheet } from './languages/LearningProfileGrid';
import { LearningSheet } from './learning/LearningSheet';
import { NotificationSettingsSheet } from './notifications/NotificationSettingsSheet';
import { PreferencesGate } from './PreferencesGate';

export function ProfileInfoSheet({ onSwitched }: { onSwitched: () => void }) {
  const { t, i18n } = useTranslation('profile');
  const theme = useTheme();
  const { user } = useAuth();
  const preferences = usePreferences();
  return (
    <div data-testid="profile-info-sheet" style={{ padding: '8px 16px 40px', fontFamily: theme.fonts.base, color: theme.colors.ink }}>
      <SectionTitle sheetTitle title={t('info.sectionTitle')} locale={i18n.language} />
      <div style={{ ...theme.cardSurface(3), borderRadius: 16, padding: '4px 16px', marginBottom: 24 }}>
        <InfoRow label={t('info.email')} value={user?.email ?? ''} />
        {preferences.isPending && <div style={{ padding: '12px 0', opacity: 0.6 }}>{t('info.loading')}</div>}
        {preferences.isError && (
          <button type="button" onClick={() => void preferences.refetch()} style={{ padding: '12px 0', background: 'none', border: 'none', cursor: 'pointer', fontFamily: theme.fonts.base, color: theme.colors.danger }}>
            {t('info.loadError')}
          </button>
        )}
        {preferences.data && (
          <>
            <InfoRow label={t('info.nativeLanguage')} value={preferences.data.nativeLanguage ? t(`language.${preferences.data.nativeLanguage}`) : ''} />
            <InfoRow label={t('info.targetLanguage')} value={preferences.data.targetLanguage ? t(`language.${preferences.data.targetLanguage}`) : ''} />
          </>
        )}
      </div>
      <SectionTitle title={t('profiles.sectionTitle')} locale={i18n.language} gapBelow={6} />
      <div style={{ fontSize: typography.size.caption, opacity: 0.55, marginBottom: 14 }}>{t('profiles.sectionCaption')}</div>
      <LearningProfileGrid onSwitched={onSwitched} />
    </div>
  );
}

export function SheetContent({ sheet, onSwitched, onClose }: { sheet: SheetKey; onSwitched: () => void; onClose: () => void }): ReactNode {
  switch (sheet) {
    case 'profile':
      return <ProfileInfoSheet onSwitched={onSwitched} />;
    case 'profiles':
      return <LearningProfilesSheet onSwitched={onSwitched} />;
    case 'account':
      return <AccountSheet />;
    case 'learning':
      return (
        <PreferencesGate>
          <LearningSheet />
        </PreferencesGate>
      );
    case 'lookup':
      return (
        <PreferencesGate>
          <LookupSheet />
        </PreferencesGate>
      );
    case 'theme':
      return <ThemeSheet />;
    case 'appLanguage':
      return (
        <PreferencesGate>
          <AppLanguageSheet />
        </PreferencesGate>
      );
    case 'notification':
      return (
        <PreferencesGate>
          <NotificationSettingsSheet />
        </PreferencesGate>
      );
    case 'desktop':
      return <DesktopSheet />;
    case 'devices':
      return <DevicesSheet />;
    case 'capture':
      return <ConnectionsCard />;
    case 'history':
      return <LoginHistorySheet />;
    case 'feedback':
      return <FeedbackSheet onDismiss={onClose} />;
  }
}


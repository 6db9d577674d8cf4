import { useState, useSyncExternalStore } from 'react';
import { useTranslation } from 'react-i18next';
import { useAuthStore } from '@/api/auth';
import { isQueueStorageUnavailable, subscribeQueueStorageStatus } from '@/api/queues';
import { Icon, typography, useTheme } from '@/design';

/** Above the screens, below the modal sheets. */
const NOTICE_LAYER = 700;

function Notice({ text, testId, onClose }: { text: string; testId: string; onClose: () => void }) {
  const { t } = useTranslation('common');
  const theme = useTheme();
  return (
    <div
      role="alert"
      data-testid={testId}
      style={{
        display: 'flex',
        alignItems: 'flex-start',
        gap: 12,
        padding: '12px 14px',
        borderRadius: 12,
        border: `1px solid ${theme.colors.danger}`,
        background: theme.colors.backgroundRaised,
        color: theme.colors.ink,
        fontFamily: theme.fonts.base,
        fontSize: typography.size.caption,
        lineHeight: 1.45,
      }}
    >
      <span style={{ flex: 1 }}>{text}</span>
      <button
        type="button"
        aria-label={t('close')}
        onClick={onClose}
        style={{ background: 'none', border: 'none', padding: 4, cursor: 'pointer', color: theme.colors.ink }}
      >
        <Icon name="xmark" size={14} />
      </button>
    </div>
  );
}

/**
 * Tells the learner, once per start, that the device's storage failed: the storage keeping
 * offline work could not be opened even after it was made again (it goes when a later try
 * opens it), or the session could not be read or kept (so a sign-in screen, or the next
 * start's, is not taken for an ended session). The screens that could not keep something say
 * so themselves; these are the one word about the cause.
 */
export function DeviceStorageNotices() {
  const { t } = useTranslation('common');
  const offlineUnavailable = useSyncExternalStore(subscribeQueueStorageStatus, isQueueStorageUnavailable);
  const sessionUnkept = useAuthStore((state) => state.storageFailed);
  // Closed, a notice stays closed for this start however often the storage fails again.
  const [offlineDismissed, setOfflineDismissed] = useState(false);
  const [sessionDismissed, setSessionDismissed] = useState(false);

  const showSession = sessionUnkept && !sessionDismissed;
  const showOffline = offlineUnavailable && !offlineDismissed;
  if (!showSession && !showOffline) return null;
  return (
    <div style={{ position: 'absolute', left: 16, right: 16, bottom: 16, zIndex: NOTICE_LAYER, display: 'grid', gap: 8 }}>
      {showSession ? (
        <Notice text={t('sessionStorage.unavailable')} testId="session-storage-notice" onClose={() => setSessionDismissed(true)} />
      ) : null}
      {showOffline ? (
        <Notice text={t('offlineStorage.unavailable')} testId="offline-storage-notice" onClose={() => setOfflineDismissed(true)} />
      ) : null}
    </div>
  );
}

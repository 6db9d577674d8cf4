import { useState, useSyncExternalStore } from 'react';
import { useTranslation } from 'react-i18next';
import { isQueueStorageUnavailable, subscribeQueueStorageStatus } from '@/api/queues';
import { Icon, typography, useTheme } from '@/design';

/** Above the screens, below the modal sheets. */
const NOTICE_LAYER = 700;

/**
 * Tells the learner, once per start, that the storage keeping offline work could not be
 * opened even after it was made again (it goes when a later try opens it). The screens that could not keep something say so
 * themselves; this is the one word about the cause.
 */
export function OfflineStorageNotice() {
  const { t } = useTranslation('common');
  const theme = useTheme();
  const unavailable = useSyncExternalStore(subscribeQueueStorageStatus, isQueueStorageUnavailable);
  const [dismissed, setDismissed] = useState(false);

  // Closed, it stays closed for this start however often the storage fails again.
  if (!unavailable || dismissed) return null;
  return (
    <div
      role="alert"
      data-testid="offline-storage-notice"
      style={{
        position: 'absolute',
        left: 16,
        right: 16,
        bottom: 16,
        zIndex: NOTICE_LAYER,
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
      <span style={{ flex: 1 }}>{t('offlineStorage.unavailable')}</span>
      <button
        type="button"
        aria-label={t('close')}
        onClick={() => setDismissed(true)}
        style={{ background: 'none', border: 'none', padding: 4, cursor: 'pointer', color: theme.colors.ink }}
      >
        <Icon name="xmark" size={14} />
      </button>
    </div>
  );
}

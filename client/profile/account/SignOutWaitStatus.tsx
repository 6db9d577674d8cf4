import { useTranslation } from 'react-i18next';
import { visuallyHidden } from '@/design';

/**
 * Tells assistive technology that the sign-out waits for the learner's items to be sent. Always
 * in the page, so the change of its text is what gets announced.
 */
export function SignOutWaitStatus({ sending }: { sending: number | null }) {
  const { t } = useTranslation('profile');
  return (
    <div role="status" data-testid="sign-out-wait-status" style={visuallyHidden}>
      {sending === null ? '' : t('accountCard.actions.signOut.sendingDetail', { count: sending })}
    </div>
  );
}

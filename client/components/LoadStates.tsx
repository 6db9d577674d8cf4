// The states a screen shows before or instead of its item: a load under way (drawn from the
// first frame, so nothing looks empty meanwhile) and an item the service says does not exist,
// with a way back.
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { EmptyState, Spinner } from '@/design';

export function LoadingState() {
  return (
    <div data-testid="load-pending" aria-busy="true" style={{ flex: 1, display: 'flex', alignItems: 'center', justifyContent: 'center', padding: 40, minHeight: 120 }}>
      <Spinner size={24} />
    </div>
  );
}

export interface NotFoundStateProps {
  message: string;
  /** Where Back leads: a deep link may have no page before it. */
  backTo: string;
}

export function NotFoundState({ message, backTo }: NotFoundStateProps) {
  const { t } = useTranslation('common');
  const navigate = useNavigate();
  return (
    <div data-testid="load-not-found" style={{ flex: 1, display: 'flex', minHeight: 200 }}>
      <EmptyState icon="magnifying-glass" message={message} actionLabel={t('back')} onPressAction={() => void navigate(backTo)} />
    </div>
  );
}

import { PlaceholderScreen } from '@/shell/PlaceholderScreen';

export default function PublicLoginRoute() {
  return <PlaceholderScreen route="(public)/login" />;
}

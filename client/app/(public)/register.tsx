import { PlaceholderScreen } from '@/shell/PlaceholderScreen';

export default function PublicRegisterRoute() {
  return <PlaceholderScreen route="(public)/register" />;
}
